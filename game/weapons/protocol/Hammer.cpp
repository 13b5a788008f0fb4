/*
 * Drives the hammer through two moves that Sword::fixedUpdate calls: one for each step the gas
 * burns, one for each step outside a thrust. The burn pushes the body along its own y axis, and
 * the idle move steers it by the stick. Timing, gauge and release stay in Sword, so a change there
 * also changes the hammer.
 */
#include "game/weapons/protocol/Hammer.h"

#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace game {

void Hammer::describe(engine::Fields<Hammer>& f) {
    f.base<Sword>()
        .field("maniment", &Hammer::maniment)
        .field("KnockBack", &Hammer::KnockBack)
        .field("KnockBackTaille", &Hammer::KnockBackTaille);
}

void Hammer::awake() {
    Sword::awake();
    if (KnockBack) KnockBack->forceMagnitude = kKnockBackForce;
    if (KnockBackTaille) KnockBackTaille->setRadius(kKnockBackRadius);
    if (SwordCharge) SwordCharge->setSortingLayer("Foreground");
}

void Hammer::thrustMove() {
    if (!rbSword) return;
    const float f = speed2 * runtime().time().fixedDeltaTime();
    // Only the sign of Powerhit.x counts: -0.5 pushes by +f and 0.5 by -f. A purely vertical
    // thrust gives no force, though the gauge still burns.
    if (Powerhit.x < 0) {
        rbSword->addRelativeForce({0, f});
    } else if (Powerhit.x > 0) {
        rbSword->addRelativeForce({0, -f});
    }
}

void Hammer::idleMove() {
    if (rbSword) steer(*rbSword, direction, maniment);
}

}  // namespace game
