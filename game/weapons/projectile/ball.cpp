/*
 * Switches a shot off a few steps after it touches something, leaving a flash unless IsViolet is
 * set. Solid and trigger contacts both go through touched, which starts the TimeDestroy fuse, and
 * fixedUpdate burns it down.
 */
#include "game/weapons/projectile/ball.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/CombatNames.h"

namespace game {

void ball::describe(engine::Fields<ball>& f) {
    f.field("TimeDestroy", &ball::TimeDestroy)
        .field("InstantDestroy", &ball::InstantDestroy)
        .field("IsViolet", &ball::IsViolet)
        .field("shootExplosion", &ball::shootExplosion);
}

void ball::touched(const engine::GameObject* other) {
    // A running fuse is not restarted, so further contacts cannot prolong the shot's life.
    if (TimeDestroy > 0) return;
    // InstantDestroy outranks the weapon tag; a contact with no object gets the ordinary fuse.
    if (InstantDestroy) {
        TimeDestroy = kFuseInstant;
    } else if (other && other->compareTag(CombatNames::kTagWeapon)) {
        TimeDestroy = kFuseOnWeapon;
    } else {
        TimeDestroy = kFuse;
    }
}

void ball::onCollisionEnter(const engine::Collision2D& c) {
    touched(c.gameObject);
}

void ball::onTriggerEnter(engine::Collider2D& other) {
    touched(&other.gameObject());
}

void ball::fixedUpdate() {
    const int before = TimeDestroy;
    TimeDestroy -= 1;
    // A fuse of 5 runs out on the fourth step, 4 on the third and 2 on the first. Without a
    // contact the count goes below zero and does not pass here.
    if (before == 2 && TimeDestroy == 1) {
        if (!IsViolet) showExplosion();
        gameObject().setActive(false);
    }
}

void ball::showExplosion() {
    // A flash that is still showing is left where it is, so this impact adds none.
    if (!shootExplosion || shootExplosion->activeSelf()) return;
    const engine::Vec3 at = gameObject().transform().position();
    // The flash is drawn in front of the arena whatever depth the shot flies at.
    shootExplosion->transform().setPosition({at.x, at.y, shootExplosion->transform().position().z});
    shootExplosion->setActive(true);
}

}  // namespace game
