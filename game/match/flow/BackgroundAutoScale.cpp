/*
 * Scales a sprite so that it covers the main camera's orthographic view. start launches a routine
 * that waits 0.05 real seconds and then calls fit, which is also registered by name so it can be
 * run again. awake publishes the component through the static instance, where the last one to wake
 * replaces any earlier one.
 */
#include "game/match/flow/BackgroundAutoScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

engine::Ref<BackgroundAutoScale> BackgroundAutoScale::instance;

void BackgroundAutoScale::describe(engine::Fields<BackgroundAutoScale>& f) {
    f.field("noneX", &BackgroundAutoScale::noneX)
        .field("noneY", &BackgroundAutoScale::noneY)
        .field("xWidth", &BackgroundAutoScale::xWidth)
        .field("yHeight", &BackgroundAutoScale::yHeight)
        .method("fit", &BackgroundAutoScale::fit);
}

void BackgroundAutoScale::awake() {
    instance = this;
}

void BackgroundAutoScale::start() {
    startRoutine(fitLater());
}

engine::Routine BackgroundAutoScale::fitLater() {
    co_await engine::waitRealSeconds(0.05);
    fit();
}

void BackgroundAutoScale::fit() {
    auto* sprite = gameObject().getComponent<engine::SpriteRenderer>();
    engine::Camera* cam = engine::Camera::main(runtime());
    if (!sprite || !cam) return;
    engine::Transform& t = transform();
    // An axis skipped below therefore ends at 1, not at the scale it had before.
    t.setLocalScale({1, 1, 1});
    const engine::Vec2 size = sprite->spriteOrDefault().size;
    const engine::Vec2 screen = cam->screenSize();
    const float s = cam->orthographicSize;
    engine::Vec3 scale = t.localScale();
    if (!noneX && size.x > 0 && screen.y > 0) {
        // The view is 2 * s high and that times the aspect ratio wide: s = 5 on a 1920x1080 screen
        // gives 17.78, so a sprite 8.89 wide gets x = 2.
        scale.x = (2 * s / screen.y * screen.x) / size.x;
        xWidth = scale;
    }
    if (!noneY && size.y > 0) {
        scale.y = 2 * s / size.y;
        // The width is fitted first, so this value carries the new x as well.
        yHeight = scale;
    }
    t.setLocalScale(scale);
}

}  // namespace game
