#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Marks the pooled knock-back explosions that survival enemies set off when they strike.
class explsionActiveKnockBack : public engine::Behaviour {
public:
    static void describe(engine::Fields<explsionActiveKnockBack>&) {}
};

}  // namespace game
