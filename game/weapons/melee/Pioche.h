#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Controller of the pickaxe: TNT, a rock or a piston from its pool. For now it holds the values the
// fighter template gives it (which side it belongs to); reading the stick and the special
// attack come with the weapon behaviours.
class Pioche : public engine::Behaviour {
public:
    bool PlayerOneOrTwo = false;  // false: the Blue fighter's weapon; true: the Red fighter's

    static void describe(engine::Fields<Pioche>& f);
};

}  // namespace game
