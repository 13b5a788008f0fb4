/*
 * Moves a whole fighter to a flying carrier by counting fixed steps and acting on three successive
 * counts. awake() finds the fighter and its torso, and onEnable() restarts the count, so the same
 * carrier can be used again. The steps depend on each other: the flight speed sampled on the way
 * is what the landing step hands to the bodies.
 */
#include "game/weapons/special/teleport.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/fighter/DestroyInTime.h"
#include "game/weapons/WeaponNames.h"

namespace game {

void teleport::describe(engine::Fields<teleport>& f) {
    f.field("Corps", &teleport::Corps)
        .field("PointToChange", &teleport::PointToChange)
        .field("DistanceToTeleport", &teleport::DistanceToTeleport)
        .field("xVeloce", &teleport::xVeloce)
        .field("yVeloce", &teleport::yVeloce)
        .field("time", &teleport::time)
        .field("distance", &teleport::distance);
}

void teleport::awake() {
    // A carrier travels with its caster's weapon: the caster is the top of its hierarchy.
    if (!PointToChange) {
        engine::GameObject* root = &gameObject();
        while (root->parentObject()) root = root->parentObject();
        PointToChange = root;
    }
    // The first body with either torso name wins. If none is found, Corps stays null and the jump
    // has no overshoot.
    if (!Corps && PointToChange) {
        for (auto* body : PointToChange->getComponentsInChildren<engine::Rigidbody2D>(true)) {
            const std::string& n = body->gameObject().name;
            if (n == WeaponNames::kBlueTorso || n == WeaponNames::kRedTorso) {
                Corps = body;
                break;
            }
        }
    }
}

void teleport::onEnable() {
    time = 0;
}

void teleport::fixedUpdate() {
    time += 1;
    auto* self = gameObject().getComponent<engine::Rigidbody2D>();
    // The last sample is taken on step 34, so the landing step uses the speed from the jump step.
    if (self && time < kLandStep) {
        xVeloce = self->velocity().x;
        yVeloce = self->velocity().y;
    }
    if (time == kHideStep) {
        // Collisions go off one step early, so the bodies no longer collide when they are all set
        // on one point.
        setCasterColliders(false);
    } else if (time == kJumpStep && PointToChange) {
        const engine::Vec2 at = self ? self->position() : engine::Vec2{};
        const engine::Vec2 torso = Corps ? Corps->position() : at;
        // Worked out before the loop moves the torso. With the carrier at (10, 0) and the torso at
        // (0, 0) the offset is (1, 0), each moved body is set to (11, 0), and distance is 10,
        // without the overshoot.
        DistanceToTeleport = (at - torso) / kOvershoot;
        distance = (at - torso).length();
        for (auto* body : PointToChange->getComponentsInChildren<engine::Rigidbody2D>()) {
            if (body->gameObject().getComponent<DestroyInTime>()) continue;
            body->setPosition(at + DistanceToTeleport);
        }
    } else if (time == kLandStep) {
        setCasterColliders(true);
        if (PointToChange) {
            for (auto* body : PointToChange->getComponentsInChildren<engine::Rigidbody2D>()) {
                if (body->gameObject().getComponent<DestroyInTime>()) continue;
                // Replaces each body's own velocity: a flight speed of 11 leaves about 10.
                body->setVelocity({xVeloce / kDamping, yVeloce / kDamping});
            }
        }
        // Comes last, once collisions and speeds are set; switching the carrier on again restarts
        // the count in onEnable().
        gameObject().setActive(false);
    }
}

void teleport::setCasterColliders(bool on) {
    if (!PointToChange) return;
    for (auto* c : PointToChange->getComponentsInChildren<engine::Collider2D>()) {
        if (c->gameObject().getComponent<DestroyInTime>()) continue;
        c->setEnabled(on);
    }
}

}  // namespace game
