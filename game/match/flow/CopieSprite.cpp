/*
 * Passes the shown state of SpriteCopie on to this object at every update, through MenuObjects;
 * while no source is set, nothing is touched.
 */
#include "game/match/flow/CopieSprite.h"

#include "engine/core/GameObject.h"
#include "game/match/menu/MenuObjects.h"

namespace game {

void CopieSprite::describe(engine::Fields<CopieSprite>& f) {
    f.field("SpriteCopie", &CopieSprite::SpriteCopie);
}

void CopieSprite::update() {
    if (!SpriteCopie) return;
    MenuObjects::setSpriteShown(&gameObject(), MenuObjects::spriteShown(SpriteCopie.get()));
}

}  // namespace game
