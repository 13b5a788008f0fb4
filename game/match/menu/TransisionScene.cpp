/*
 * Moves the opacity of a black sprite by SpeedTrans on each fixed step, up while Transition is set
 * and down otherwise, held within 0 and 1.
 */
#include "game/match/menu/TransisionScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void TransisionScene::describe(engine::Fields<TransisionScene>& f) {
    f.field("Transparent", &TransisionScene::Transparent)
        .field("SpeedTrans", &TransisionScene::SpeedTrans)
        .field("Transition", &TransisionScene::Transition)
        .method("Show", &TransisionScene::Show);
}

void TransisionScene::Show() {
    // Has to be set before start runs, or start would clear Transition and turn the fade round.
    shownLater_ = true;
    gameObject().setActive(true);
    Transition = true;
}

void TransisionScene::onEnable() {
    Transition = true;
}

void TransisionScene::start() {
    // Creation comes after activation for what the load brings: the scene opens clearing.
    if (!shownLater_) Transition = false;
}

void TransisionScene::fixedUpdate() {
    if (Transition) {
        // At the default step of 0.05 a full fade takes about 20 fixed steps.
        Transparent = std::min(Transparent + SpeedTrans, 1.0f);
    } else {
        Transparent = std::max(Transparent - SpeedTrans, 0.0f);
    }
    if (auto* s = gameObject().getComponent<engine::SpriteRenderer>()) {
        s->color = {0, 0, 0, Transparent};
    }
}

}  // namespace game
