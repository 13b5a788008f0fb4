#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// A floating on-screen stick: a round background with a knob, dragged by a finger (or the mouse)
// through the UI's pointer events. Its output is a vector of length at most 0.25, the scale the
// fighters and weapons read. The keyboard and gamepads reach it through the input layer's two
// virtual sticks (left: W A S D or the first pad; right: the arrow keys or the second pad), so
// two players can share one desktop.
//
// LeftJoystick and RightJoystick differ only in the half of the screen they keep to.
class JoystickBase : public engine::Behaviour, public engine::PointerHandler {
public:
    static constexpr float kMaxOutput = 0.25f;

    bool joystickStaysInFixedPosition = false;
    int joystickHandleDistance = 1;  // knob travel = output x size / this
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> joystickKnobImage;
    engine::Vec3 inputVector;
    engine::Vec3 unNormalizedInput;
    std::vector<engine::Vec3> fourCornersArray;
    engine::Vec2 bgImageStartPosition;
    bool IsTouching = false;

    static void describe(engine::Fields<JoystickBase>& f);

    engine::Vec3 GetInputDirection() const { return {inputVector.x, inputVector.y, 0}; }
    bool isLeft() const { return side_ == 0; }

    // Screen-pixel limits of the background's pivot (its bottom-right corner) on this stick's
    // half of a screen of this size.
    void pivotRange(engine::Vec2 screen, engine::Vec2& lo, engine::Vec2& hi) const;
    // The background's size on screen, in pixels.
    engine::Vec2 backgroundPixels() const;
    // Places the background's pivot at a screen point, kept on this stick's half.
    void placeBackground(engine::Vec2 pivot);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;

protected:
    explicit JoystickBase(int side) : side_(side) {}

private:
    engine::RectTransform* bgRect() const;
    engine::RectTransform* knobRect() const;
    engine::Vec2 screenSize() const;
    // Sets the output from a raw vector (clamped to 0.25) and moves the knob.
    void setOutput(engine::Vec3 raw);
    void release();
    void readDevices();

    int side_;  // 0 left, 1 right: also the input layer's virtual stick index
    bool deviceDriving_ = false;
    engine::Ref<JoystickBase> partner_;  // the other stick, hidden in one-player mode
};

}  // namespace game
