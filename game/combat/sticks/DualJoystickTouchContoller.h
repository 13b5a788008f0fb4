#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "game/combat/sticks/JoystickTouchSide.h"

namespace engine {
class Image;
}

namespace game {

class LeftJoystick;
class RightJoystick;

// Serves both halves of the screen: a touch that begins on the left half brings the left stick
// under the finger, one on the right half the right stick; lifting the finger hides the stick
// again unless it is always visible.
class DualJoystickTouchContoller : public engine::Behaviour {
public:
    engine::Ref<engine::Image> leftJoystickBackgroundImage;
    engine::Ref<engine::Image> leftJoystickHandleImage;
    engine::Ref<engine::Image> rightJoystickBackgroundImage;
    engine::Ref<engine::Image> rightJoystickHandleImage;
    bool leftJoystickAlwaysVisible = false;
    bool rightJoystickAlwaysVisible = false;
    engine::Ref<LeftJoystick> leftJoystick;
    engine::Ref<RightJoystick> rightJoystick;
    int leftSideFingerID = -1;
    int rightSideFingerID = -1;

    static void describe(engine::Fields<DualJoystickTouchContoller>& f);
    void awake() override;
    void fixedUpdate() override;
    // Also looked at every frame, so a stick is in place under a new finger before the UI
    // hands that finger's press out, even in a frame without a fixed step.
    void update() override;

private:
    JoystickTouchSide side(bool left);
    void scan();
    TouchTracker tracker_;
};

}  // namespace game
