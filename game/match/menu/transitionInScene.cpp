/*
 * Moves a sprite's alpha by SpeedTrans on each fixed step and clears Transition near the top, so a
 * flash falls back without a timer. OneTime holds the rise at 1 instead.
 */
#include "game/match/menu/transitionInScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void transitionInScene::describe(engine::Fields<transitionInScene>& f) {
    f.field("Transparent", &transitionInScene::Transparent)
        .field("SpeedTrans", &transitionInScene::SpeedTrans)
        .field("Transition", &transitionInScene::Transition)
        .field("OneTime", &transitionInScene::OneTime)
        .method("Show", &transitionInScene::Show);
}

void transitionInScene::Show() {
    shownLater_ = true;
    gameObject().setActive(true);
    Transition = true;
}

void transitionInScene::onEnable() {
    Transition = true;
}

void transitionInScene::start() {
    // Without Show, a plain flash begins by falling from its starting alpha.
    if (!shownLater_) Transition = OneTime;
}

void transitionInScene::fixedUpdate() {
    if (Transition) {
        const float t = Transparent + SpeedTrans;
        if (t >= 1) {
            Transparent = 1;
        } else {
            Transparent = t;
            // With a step of 0.2 the rise goes on at 0.6, as 0.8 is below 0.9, and turns at 0.8.
            if (t + SpeedTrans > 0.9f && !OneTime) Transition = false;
        }
    } else {
        Transparent = std::max(Transparent - SpeedTrans, 0.0f);
    }
    // Writing alpha alone keeps the sprite's own tint.
    if (auto* s = gameObject().getComponent<engine::SpriteRenderer>()) s->color.a = Transparent;
}

}  // namespace game
