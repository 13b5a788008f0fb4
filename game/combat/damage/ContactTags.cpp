#include "game/combat/damage/ContactTags.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

bool colliderTagged(const engine::Collider2D& c, std::string_view tag) {
    if (c.gameObject().compareTag(tag)) return true;
    engine::Rigidbody2D* rb = c.attachedRigidbody();
    return rb && rb->gameObject().compareTag(tag);
}

bool contactTagged(const engine::Collision2D& c, std::string_view tag) {
    if (c.collider && colliderTagged(*c.collider, tag)) return true;
    return c.gameObject && c.gameObject->compareTag(tag);
}

engine::GameObject* contactObject(const engine::Collision2D& c) {
    if (c.gameObject) return c.gameObject;
    return c.collider ? &c.collider->gameObject() : nullptr;
}

int contactLayer(const engine::Collision2D& c) {
    engine::GameObject* g = contactObject(c);
    return g ? g->layer() : -1;
}

}  // namespace game
