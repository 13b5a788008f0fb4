#include "game/combat/sticks/JoystickTouchSide.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/sticks/JoystickBase.h"

namespace game {

bool JoystickTouchSide::owns(float x, int screenWidth) const {
    if (!stick) return false;
    const float half = static_cast<float>(screenWidth / 2);
    return stick->isLeft() ? x < half : x > half;
}

void JoystickTouchSide::began(const engine::Touch& t, int screenWidth) {
    if (!stick || !owns(t.position.x, screenWidth)) return;
    if (stick->joystickStaysInFixedPosition) {
        auto* rect =
            background ? background->gameObject().getComponent<engine::RectTransform>() : nullptr;
        if (!rect || !rect->containsScreenPoint(t.position, nullptr)) return;
    } else {
        // Centre the background under the finger (its pivot is the bottom-right corner).
        const engine::Vec2 size = stick->backgroundPixels();
        stick->placeBackground({t.position.x + size.x / 2, t.position.y - size.y / 2});
    }
    if (fingerId) *fingerId = t.fingerId;
    show(true);
}

void JoystickTouchSide::ended(int finger) {
    if (!fingerId || *fingerId != finger) return;
    show(alwaysVisible);
    // Finger ids are reused: a later finger on the other half must not hide this stick.
    *fingerId = -1;
}

void JoystickTouchSide::show(bool on) const {
    if (background) background->setEnabled(on);
    if (knob) knob->setEnabled(on);
}

}  // namespace game
