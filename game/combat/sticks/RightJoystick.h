#pragma once
#include "game/combat/sticks/JoystickBase.h"

namespace game {

// The stick of the right half of the screen: the Red fighter's in a two-player match, the
// single human's otherwise.
class RightJoystick : public JoystickBase {
public:
    RightJoystick() : JoystickBase(1) {}
    static void describe(engine::Fields<RightJoystick>& f) { f.base<JoystickBase>(); }
};

}  // namespace game
