#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Controller of the saw: a blade on an arm that lengthens. For now it holds the values the
// fighter template gives it (which side it belongs to); reading the stick and the special
// attack come with the weapon behaviours.
class SCi : public engine::Behaviour {
public:
    bool PlayerOneOrTwo = false;  // false: the Blue fighter's weapon; true: the Red fighter's

    static void describe(engine::Fields<SCi>& f);
};

}  // namespace game
