#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Marks an object the loadout removes when the round does not use it: every weapon part, the
// accessories and anything else that should not linger inactive in the fight scene.
class Effacable : public engine::Behaviour {
public:
    static void describe(engine::Fields<Effacable>&) {}
};

}  // namespace game
