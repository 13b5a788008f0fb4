#include "game/combat/damage/SkinOrientation.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/fighter/PlayerDirection.h"

namespace game {

void SkinOrientation::describe(engine::Fields<SkinOrientation>& f) {
    f.field("dir", &SkinOrientation::dir)
        .field("skin", &SkinOrientation::skin)
        .field("orientation", &SkinOrientation::orientation)
        .field("direction", &SkinOrientation::direction)
        .method("Face", &SkinOrientation::Face);
}

void SkinOrientation::awake() {
    skin = gameObject().getComponent<engine::SpriteRenderer>();
    invokeRepeating("Face", 0.7f, 0.4f);
}

void SkinOrientation::Face() {
    if (dir && (dir->direction.x != 0 || dir->direction.y != 0)) direction = dir->direction;
    if (!skin) return;
    const float p = direction.x * orientation;
    if (p > 0.1f) {
        skin->flipX = false;
    } else if (p < 0.1f) {
        skin->flipX = true;
    }
}

}  // namespace game
