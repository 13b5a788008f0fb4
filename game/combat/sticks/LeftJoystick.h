#pragma once
#include "game/combat/sticks/JoystickBase.h"

namespace game {

// The stick of the left half of the screen: the Blue fighter's in a two-player match, the
// single human's with the left-handed option.
class LeftJoystick : public JoystickBase {
public:
    LeftJoystick() : JoystickBase(0) {}
    static void describe(engine::Fields<LeftJoystick>& f) { f.base<JoystickBase>(); }
};

}  // namespace game
