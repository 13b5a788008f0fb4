/*
 * Walks one leg of the fighter at each fixed step: it records the hip angle, turns the thigh's
 * body, sets the knee's range from the direction of travel, then decides whether the swing turns
 * round. The two legs are linked through `autrejambe`, and a leg reads its partner's angle and may
 * overwrite its partner's `state`. The references fetched in awake may stay empty; the steps that
 * need them are then skipped.
 */
#include "game/combat/fighter/Jambe.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/fighter/PlayerDirection.h"

namespace game {

void Jambe::describe(engine::Fields<Jambe>& f) {
    f.field("jambe1", &Jambe::jambe1)
        .field("jambe2", &Jambe::jambe2)
        .field("rb", &Jambe::rb)
        .field("autrejambe", &Jambe::autrejambe)
        .field("anglejambe", &Jambe::anglejambe)
        .field("MaxSpeed", &Jambe::MaxSpeed)
        .field("direction", &Jambe::direction)
        .field("POWER", &Jambe::POWER)
        .field("state", &Jambe::state)
        .field("time", &Jambe::time)
        .field("DirectionBras", &Jambe::DirectionBras)
        .field("BrasMove", &Jambe::BrasMove)
        .field("revSpeed", &Jambe::revSpeed)
        .field("droitier", &Jambe::droitier)
        .field("pied", &Jambe::pied)
        .field("WeaponMoove", &Jambe::WeaponMoove);
}

float Jambe::legAngle(const engine::HingeJoint2D& h) {
    return -h.jointAngle();
}

void Jambe::setLegLimits(engine::HingeJoint2D& h, float min, float max) {
    // Negating a range also swaps its ends: leg limits 0 to 90 become hinge limits -90 to 0.
    const engine::JointAngleLimits2D want{-max, -min};
    if (!(h.limits() == want)) h.setLimits(want);
}

engine::HingeJoint2D* Jambe::hip() const {
    engine::GameObject* leg = jambe1 ? jambe1.get() : &gameObject();
    return leg->getComponent<engine::HingeJoint2D>();
}

engine::HingeJoint2D* Jambe::knee() const {
    return pied ? pied->getComponent<engine::HingeJoint2D>() : nullptr;
}

void Jambe::awake() {
    if (DirectionBras) BrasMove = DirectionBras->getComponent<PlayerDirection>();
    if (jambe2) autrejambe = jambe2->getComponent<Jambe>();
}

void Jambe::fixedUpdate() {
    const float d = BrasMove ? BrasMove->direction.x : 0;
    const float w = WeaponMoove.x;

    if (engine::HingeJoint2D* h = hip()) anglejambe = legAngle(*h);
    if (rb) {
        const float dt = runtime().time().fixedDeltaTime();
        // `direction` still holds the previous step's value here, because it is updated further
        // down.
        rb->moveRotation(rb->rotation() + revSpeed * direction * dt);
    }

    if (engine::HingeJoint2D* k = knee()) {
        // Positive input wins if stick and weapon disagree. A small input such as 0.05 matches no
        // branch, so the knee keeps its last range.
        if (d > 0.1f || w > 0.1f) {
            setLegLimits(*k, 0, 90);
        } else if (d < -0.1f || w < -0.1f) {
            setLegLimits(*k, -90, 0);
        } else if (d == 0 && w == 0) {
            if (state == 1) setLegLimits(*k, -40, 0);
            if (state == 2) setLegLimits(*k, 0, 40);
        }
    }

    if (state == 1) {
        direction = -1;
    } else if (state == 2) {
        direction = 1;
    } else {
        return;
    }
    time += 1;
    Jambe* other = autrejambe.get();
    // `time` counts steps since this leg last turned round, so a fresh turn gets two steps before
    // the partner is forced opposite.
    if (other && time >= 3 && other->state == state) other->state = state == 1 ? 2 : 1;
    const bool walking = std::fabs(d) > kWalking || std::fabs(w) > kWalking;
    if (!walking || !other) return;
    if (state == 1 && anglejambe > kSwing && other->anglejambe < -kSwing) {
        state = 2;
        time = 0;
    } else if (state == 2 && anglejambe < -kSwing && other->anglejambe > kSwing) {
        state = 1;
        time = 0;
    }
}

}  // namespace game
