/*
 * Serves a single stick on the right half of the screen from raw touches. awake sets the first
 * visibility, then both update callbacks run scan, which passes new and lifted fingers from
 * tracker_ to the JoystickTouchSide built by side(). The finger id and tracker_ carry the state
 * from one scan to the next.
 */
#include "game/combat/sticks/RightJoystickTouchContoller.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "game/combat/sticks/RightJoystick.h"

namespace game {

void RightJoystickTouchContoller::describe(engine::Fields<RightJoystickTouchContoller>& f) {
    f.field("rightJoystickBackgroundImage",
            &RightJoystickTouchContoller::rightJoystickBackgroundImage)
        .field("rightJoyStickAlwaysVisible",
               &RightJoystickTouchContoller::rightJoyStickAlwaysVisible)
        .field("rightJoystickHandleImage", &RightJoystickTouchContoller::rightJoystickHandleImage)
        .field("rightJoystick", &RightJoystickTouchContoller::rightJoystick)
        .field("rightSideFingerID", &RightJoystickTouchContoller::rightSideFingerID);
}

// The returned value is a temporary, but its fingerId points at the member, so ended can recognise
// the finger an earlier began accepted.
JoystickTouchSide RightJoystickTouchContoller::side() {
    JoystickTouchSide s;
    s.stick = rightJoystick.get();
    s.background = rightJoystickBackgroundImage.get();
    s.knob = rightJoystickHandleImage.get();
    s.alwaysVisible = rightJoyStickAlwaysVisible;
    s.fingerId = &rightSideFingerID;
    return s;
}

void RightJoystickTouchContoller::awake() {
    if (!rightJoystick) {
        engine::Log::error(
            "There is no RightJoystick script attached to Right Joystick game object.");
    }
    if (!rightJoystickHandleImage) {
        engine::Log::error("There is no right joystick handle attached to this script.");
    }
    side().show(rightJoyStickAlwaysVisible);
}

void RightJoystickTouchContoller::scan() {
    const engine::Input& in = runtime().input();
    const int width = in.screenWidth();
    // Fingers that start on the left half are tracked too, though began turns them down. Since an
    // id is reported as new only once, such a finger does not take the stick by sliding to the
    // right.
    tracker_.scan(
        in, [&](const engine::Touch& t) { side().began(t, width); },
        [&](int finger) { side().ended(finger); });
}

void RightJoystickTouchContoller::fixedUpdate() {
    scan();
}

void RightJoystickTouchContoller::update() {
    scan();
}

}  // namespace game
