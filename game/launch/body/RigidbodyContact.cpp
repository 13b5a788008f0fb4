/*
 * Copies one shared break force onto the listed hand welds as the component wakes; empty
 * references in the list are skipped.
 */
#include "game/launch/body/RigidbodyContact.h"

#include "engine/physics/FixedJoint2D.h"

namespace game {

void RigidbodyContact::describe(engine::Fields<RigidbodyContact>& f) {
    f.field("fixedJoint2DARM", &RigidbodyContact::fixedJoint2DARM)
        .field("breakForceARM", &RigidbodyContact::breakForceARM);
}

void RigidbodyContact::awake() {
    for (auto& j : fixedJoint2DARM) {
        if (j) j->setBreakForce(breakForceARM);
    }
}

}  // namespace game
