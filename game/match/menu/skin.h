#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Marks an accessory picture that takes part in the lock test of "Go".
class skin : public engine::Behaviour {
public:
    static void describe(engine::Fields<skin>& f);
};

}  // namespace game
