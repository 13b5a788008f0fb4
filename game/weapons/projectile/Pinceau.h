#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Controller of the paint brush: ink that links or hardens into bars. For now it holds the values
// the fighter template gives it (which side it belongs to); reading the stick and the special
// attack come with the weapon behaviours.
class Pinceau : public engine::Behaviour {
public:
    bool PlayerOneOrTwo = false;  // false: the Blue fighter's weapon; true: the Red fighter's

    static void describe(engine::Fields<Pinceau>& f);
};

}  // namespace game
