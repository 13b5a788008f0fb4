/*
 * Declares a touch controller for one right-hand stick; its image and stick references are looked
 * up afresh for every touch event, while the finger state stays in the component.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "game/combat/sticks/JoystickTouchSide.h"

namespace engine {
class Image;
}

namespace game {

class RightJoystick;

// The right half of DualJoystickTouchContoller alone, for screens with a single stick.
class RightJoystickTouchContoller : public engine::Behaviour {
public:
    engine::Ref<engine::Image> rightJoystickBackgroundImage;
    bool rightJoyStickAlwaysVisible = false;
    engine::Ref<engine::Image> rightJoystickHandleImage;
    engine::Ref<RightJoystick> rightJoystick;
    // -1 while no finger holds the stick; set when a touch is accepted and reset when that finger
    // lifts.
    int rightSideFingerID = -1;

    static void describe(engine::Fields<RightJoystickTouchContoller>& f);
    void awake() override;
    void fixedUpdate() override;
    void update() override;

private:
    JoystickTouchSide side();
    void scan();
    TouchTracker tracker_;
};

}  // namespace game
