/*
 * Feeds screen touches to two on-screen sticks, one for each half of the screen. Both update
 * callbacks run the same scan, in which tracker_ reports new and lifted fingers and both halves
 * are offered each report; a half ignores touches and fingers that are not its own. The halves are
 * short-lived JoystickTouchSide values built by side(), so what must outlast a scan, the finger
 * ids and tracker_, is kept in the component.
 */
#include "game/combat/sticks/DualJoystickTouchContoller.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/combat/sticks/RightJoystick.h"

namespace game {

void DualJoystickTouchContoller::describe(engine::Fields<DualJoystickTouchContoller>& f) {
    f.field("leftJoystickBackgroundImage", &DualJoystickTouchContoller::leftJoystickBackgroundImage)
        .field("leftJoystickHandleImage", &DualJoystickTouchContoller::leftJoystickHandleImage)
        .field("rightJoystickBackgroundImage",
               &DualJoystickTouchContoller::rightJoystickBackgroundImage)
        .field("rightJoystickHandleImage", &DualJoystickTouchContoller::rightJoystickHandleImage)
        .field("leftJoystickAlwaysVisible", &DualJoystickTouchContoller::leftJoystickAlwaysVisible)
        .field("rightJoystickAlwaysVisible",
               &DualJoystickTouchContoller::rightJoystickAlwaysVisible)
        .field("leftJoystick", &DualJoystickTouchContoller::leftJoystick)
        .field("rightJoystick", &DualJoystickTouchContoller::rightJoystick)
        .field("leftSideFingerID", &DualJoystickTouchContoller::leftSideFingerID)
        .field("rightSideFingerID", &DualJoystickTouchContoller::rightSideFingerID);
}

// Builds a view of one half from the component's members. fingerId points back into the component,
// so an id stored by began through one temporary is found by ended through a later one; a copied
// id would be lost with the temporary.
JoystickTouchSide DualJoystickTouchContoller::side(bool left) {
    JoystickTouchSide s;
    if (left) {
        s.stick = leftJoystick.get();
        s.background = leftJoystickBackgroundImage.get();
        s.knob = leftJoystickHandleImage.get();
        s.alwaysVisible = leftJoystickAlwaysVisible;
        s.fingerId = &leftSideFingerID;
    } else {
        s.stick = rightJoystick.get();
        s.background = rightJoystickBackgroundImage.get();
        s.knob = rightJoystickHandleImage.get();
        s.alwaysVisible = rightJoystickAlwaysVisible;
        s.fingerId = &rightSideFingerID;
    }
    return s;
}

void DualJoystickTouchContoller::awake() {
    if (!leftJoystick) {
        engine::Log::error(
            "There is no LeftJoystick script attached to the Left Joystick game object.");
    }
    if (!rightJoystick) {
        engine::Log::error(
            "There is no RightJoystick script attached to Right Joystick game object.");
    }
    if (!leftJoystickHandleImage) {
        engine::Log::error("There is no left joystick handle image attached to this script.");
    }
    if (!rightJoystickHandleImage) {
        engine::Log::error("There is no right joystick handle attached to this script.");
    }
    // Missing references are only logged above; show skips null images, so start-up still goes on.
    side(true).show(leftJoystickAlwaysVisible);
    side(false).show(rightJoystickAlwaysVisible);
}

void DualJoystickTouchContoller::scan() {
    const engine::Input& in = runtime().input();
    const int width = in.screenWidth();
    // Both callbacks may scan in one frame, yet a finger is reported once because tracker_
    // remembers its id. With a width of 1000, a touch at x = 499 goes to the left stick, 501 to
    // the right and exactly 500 to neither.
    tracker_.scan(
        in,
        [&](const engine::Touch& t) {
            side(true).began(t, width);
            side(false).began(t, width);
        },
        [&](int finger) {
            side(true).ended(finger);
            side(false).ended(finger);
        });
}

void DualJoystickTouchContoller::fixedUpdate() {
    scan();
}

void DualJoystickTouchContoller::update() {
    scan();
}

}  // namespace game
