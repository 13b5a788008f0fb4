/*
 * Turns finger drags and held keyboard or gamepad sticks into one short direction vector, and
 * moves the knob to match. Both sources meet in setOutput, which limits the vector, and both end
 * in release, which zeroes it. awake must run before the first drag, because the drag arithmetic
 * and pivotRange rely on the bottom-right pivot it sets. placeBackground keeps the background on
 * the stick's own half, whether a touch controller or a drag moves it.
 */
#include "game/combat/sticks/JoystickBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

float length3(engine::Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

void JoystickBase::describe(engine::Fields<JoystickBase>& f) {
    f.field("joystickStaysInFixedPosition", &JoystickBase::joystickStaysInFixedPosition)
        .field("joystickHandleDistance", &JoystickBase::joystickHandleDistance)
        .field("bgImage", &JoystickBase::bgImage)
        .field("joystickKnobImage", &JoystickBase::joystickKnobImage)
        .field("inputVector", &JoystickBase::inputVector)
        .field("unNormalizedInput", &JoystickBase::unNormalizedInput)
        .field("fourCornersArray", &JoystickBase::fourCornersArray)
        .field("bgImageStartPosition", &JoystickBase::bgImageStartPosition)
        .field("IsTouching", &JoystickBase::IsTouching);
}

engine::RectTransform* JoystickBase::bgRect() const {
    return bgImage ? bgImage->gameObject().getComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* JoystickBase::knobRect() const {
    return joystickKnobImage ? joystickKnobImage->gameObject().getComponent<engine::RectTransform>()
                             : nullptr;
}

engine::Vec2 JoystickBase::screenSize() const {
    const engine::Input& in = runtime().input();
    return {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
}

// Measures between world corners, where 0 is bottom-left, 1 top-left and 3 bottom-right, so canvas
// scaling is included. Without a background the size is zero.
engine::Vec2 JoystickBase::backgroundPixels() const {
    engine::RectTransform* bg = bgRect();
    if (!bg) return {};
    engine::Vec3 c[4];
    bg->getWorldCorners(c);
    return {std::fabs(c[3].x - c[0].x), std::fabs(c[1].y - c[0].y)};
}

void JoystickBase::pivotRange(engine::Vec2 screen, engine::Vec2& lo, engine::Vec2& hi) const {
    // Half the screen in whole pixels, as the touch sides are split.
    const float half = static_cast<float>(static_cast<int>(screen.x) / 2);
    const engine::Vec2 size = backgroundPixels();
    // The pivot is the right edge, so the lowest x leaves a full background width to its left. On
    // a 1000 x 600 screen with a 200 x 200 background, x runs from 200 to 500 on the left half and
    // from 700 to 1000 on the right, and y from 0 to 400.
    lo = {isLeft() ? size.x : half + size.x, 0};
    hi = {isLeft() ? half : screen.x, screen.y - size.y};
    // A background wider than its half keeps to the half's inner edge rather than flipping.
    hi.x = std::max(hi.x, lo.x);
    // std::clamp in placeBackground requires lo not to exceed hi on either axis.
    hi.y = std::max(hi.y, lo.y);
}

void JoystickBase::placeBackground(engine::Vec2 pivot) {
    if (!bgImage) return;
    engine::Vec2 lo, hi;
    pivotRange(screenSize(), lo, hi);
    engine::Transform& t = bgImage->gameObject().transform();
    const float z = t.position().z;
    t.setPosition({std::clamp(pivot.x, lo.x, hi.x), std::clamp(pivot.y, lo.y, hi.y), z});
}

void JoystickBase::awake() {
    if (!bgImage) engine::Log::error("There is no joystick image attached to this script.");
    if (!joystickKnobImage) {
        engine::Log::error("There is no joystick handle image attached to this script.");
    }
    // setOutput divides by this value, so zero must not get through.
    if (joystickHandleDistance <= 0) {
        engine::Log::error(gameObject().path() +
                           ": joystickHandleDistance must be 1 or more; using 1");
        joystickHandleDistance = 1;
    }
    engine::RectTransform* bg = bgRect();
    if (!bg) return;
    // Canvases are laid out when a frame is drawn; this one may not have been yet, and the
    // corners must be where the screen shows them.
    if (engine::Canvas* canvas = engine::Canvas::rootCanvasOf(bg->gameObject())) canvas->layout();
    engine::Vec3 c[4];
    // The corners are taken before the pivot and anchors change, since they record where the
    // background was laid out.
    bg->getWorldCorners(c);
    fourCornersArray.assign(c, c + 4);
    bgImageStartPosition = c[3].xy();  // bottom-right
    // With the pivot at the bottom-right corner a drag maps the whole background onto
    // [-1, 1] x [-1, 1] (see onPointerDrag).
    bg->setPivot({1, 0});
    bg->setAnchorMin({isLeft() ? 0.0f : 1.0f, 0});
    bg->setAnchorMax({isLeft() ? 0.0f : 1.0f, 0});
    engine::Transform& t = bg->gameObject().transform();
    // Puts the new pivot on the recorded corner, so the background ends up where it was before the
    // pivot and anchors were changed.
    t.setPosition({bgImageStartPosition.x, bgImageStartPosition.y, t.position().z});
}

// Finds the stick of the other side for readDevices. partner_ stays null when there is none; with
// several, the last one found is kept.
void JoystickBase::start() {
    for (JoystickBase* j : runtime().findObjectsOfType<JoystickBase>(true)) {
        if (j != this && j->side_ != side_) partner_ = j;
    }
}

void JoystickBase::setOutput(engine::Vec3 raw) {
    inputVector = raw;
    unNormalizedInput = raw;
    float len = length3(inputVector);
    // Shortens the vector without turning it: raw (0.6, 0.8) has length 1 and becomes (0.15, 0.2).
    // On a 200 x 200 background with a handle distance of 1 the knob then sits at (30, 40). A zero
    // vector never reaches the division.
    if (len > kMaxOutput) inputVector = inputVector * (kMaxOutput / len);
    if (engine::RectTransform* knob = knobRect()) {
        engine::RectTransform* bg = bgRect();
        engine::Vec2 size = bg ? bg->rect().size() : engine::Vec2{};
        const float d = static_cast<float>(joystickHandleDistance);
        knob->setAnchoredPosition({inputVector.x * size.x / d, inputVector.y * size.y / d});
    }
}

// Zeroes the output and centres the knob. The background stays where it was last placed, and
// unNormalizedInput keeps its last raw value.
void JoystickBase::release() {
    inputVector = {};
    if (engine::RectTransform* knob = knobRect()) knob->setAnchoredPosition({0, 0});
    IsTouching = false;
}

void JoystickBase::onPointerDown(const engine::PointerEvent& e) {
    // A press counts as a drag, so the stick answers before the finger moves. If the background
    // was just centred under the finger, the result is about zero.
    onPointerDrag(e);
}

void JoystickBase::onPointerDrag(const engine::PointerEvent& e) {
    IsTouching = true;
    engine::RectTransform* bg = bgRect();
    if (!bg) return;
    engine::Vec2 p;
    if (!bg->screenPointToLocalPoint(e.position, e.pressEventCamera, p)) return;
    const engine::UiRect r = bg->rect();
    if (r.width <= 0 || r.height <= 0) return;
    p.x /= r.width;
    p.y /= r.height;
    // With the pivot at the bottom-right, local x runs from -width to 0 and y from 0 to height. On
    // a 200 x 200 background the point (-50, 100) becomes (-0.25, 0.5) and then the raw vector
    // (0.5, 0); the centre (-100, 100) gives (0, 0).
    setOutput({2 * p.x + 1, 2 * p.y - 1, 0});
    // A finger beyond the rim drags the background along, within this stick's half.
    if (!joystickStaysInFixedPosition && length3(unNormalizedInput) > length3(inputVector)) {
        placeBackground(bg->gameObject().transform().position().xy() + e.delta);
    }
}

void JoystickBase::onPointerUp(const engine::PointerEvent&) {
    release();
}

void JoystickBase::readDevices() {
    const engine::Input& in = runtime().input();
    int stick = side_;
    bool held = in.stickHeld(stick);
    // In one-player mode one stick is hidden; the kept one answers both sets of keys and pads,
    // so the single human can play with either hand.
    if (!held && partner_ && !partner_->gameObject().activeInHierarchy()) {
        stick = 1 - side_;
        held = in.stickHeld(stick);
    }
    if (held) {
        const engine::Vec2 v = in.stick(stick);
        setOutput({v.x, v.y, 0});
        IsTouching = true;
        deviceDriving_ = true;
    } else if (deviceDriving_) {
        deviceDriving_ = false;
        release();
    }
}

void JoystickBase::fixedUpdate() {
    readDevices();
}

}  // namespace game
