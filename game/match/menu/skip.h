#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Marks what is shown once a second player joins.
class skip : public engine::Behaviour {
public:
    static void describe(engine::Fields<skip>& f);
};

}  // namespace game
