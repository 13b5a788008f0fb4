/*
 * Turns a flying arrow along its velocity until its first contact, then counts down to switching
 * it off and showing its impact effect. HasTouch ends the turning and ignores later contacts,
 * while TimeDestroy times the removal. onEnable resets both, so the object can be fired again.
 */
#include "game/weapons/projectile/arrow.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void arrow::describe(engine::Fields<arrow>& f) {
    f.field("HasTouch", &arrow::HasTouch)
        .field("TimeDestroy", &arrow::TimeDestroy)
        .field("angleRot", &arrow::angleRot)
        .field("shootExplosion", &arrow::shootExplosion)
        .field("rb", &arrow::rb);
}

void arrow::awake() {
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
}

void arrow::onEnable() {
    HasTouch = false;
    TimeDestroy = 0;
}

void arrow::fixedUpdate() {
    TimeDestroy -= 1;
    // In free flight the count runs from 0 downwards and never meets 1. A contact sets it to 8,
    // and the seventh step after that reaches 1.
    if (TimeDestroy == 1) {
        // Lifts the rotation freeze set on contact, which would otherwise carry over into the next
        // flight.
        if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::None);
        if (shootExplosion && !shootExplosion->activeSelf()) {
            shootExplosion->transform().setPosition(gameObject().transform().position());
            shootExplosion->setActive(true);
        }
        gameObject().setActive(false);
        return;
    }
    if (!HasTouch && rb) {
        const engine::Vec2 v = rb->velocity();
        // At rest there is no heading, and atan2 would return 0 and snap the arrow round.
        if (v.x != 0 || v.y != 0) {
            const float heading = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
            // Flying straight up gives 90; with angleRot 45 the body is set to 45.
            rb->setRotation(heading - angleRot);
        }
    }
}

void arrow::onCollisionEnter(const engine::Collision2D&) {
    if (HasTouch) return;
    HasTouch = true;
    if (TimeDestroy < 1) TimeDestroy = kStuckSteps;
    if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
}

}  // namespace game
