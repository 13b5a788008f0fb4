/*
 * Fades a fighter's sprites and moves their objects to another layer, using the saved list both as
 * the way back and as the sign that the look is on.
 */
#include "game/weapons/projectile/DodgeLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void DodgeLook::apply(engine::GameObject* fighter, float alpha, int layer) {
    if (!fighter) return;
    // A second dodge before the first has ended keeps the first one's layers to go back to.
    if (applied()) {
        // Works from the saved list, so the fighter passed in is not searched again.
        for (Saved& s : saved_) {
            if (!s.sprite) continue;
            s.sprite->color.a = alpha;
            s.sprite->gameObject().setLayer(layer);
        }
        return;
    }
    for (engine::SpriteRenderer* r :
         fighter->getComponentsInChildren<engine::SpriteRenderer>(true)) {
        saved_.push_back(
            {engine::Ref<engine::SpriteRenderer>(r), r->gameObject().layer(), r->color.a});
        r->color.a = alpha;
        r->gameObject().setLayer(layer);
    }
}

void DodgeLook::restore() {
    for (Saved& s : saved_) {
        if (!s.sprite) continue;
        // Returns the saved value: a sprite at 0.8 comes back to 0.8.
        s.sprite->color.a = s.alpha;
        s.sprite->gameObject().setLayer(s.layer);
    }
    saved_.clear();
}

}  // namespace game
