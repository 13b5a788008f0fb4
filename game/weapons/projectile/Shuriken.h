#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Controller of the shuriken: throwing stars and a fire dash. For now it holds the values the
// fighter template gives it (which side it belongs to); reading the stick and the special
// attack come with the weapon behaviours.
class Shuriken : public engine::Behaviour {
public:
    bool PlayerOneOrTwo = false;  // false: the Blue fighter's weapon; true: the Red fighter's

    static void describe(engine::Fields<Shuriken>& f);
};

}  // namespace game
