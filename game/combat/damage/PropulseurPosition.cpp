#include "game/combat/damage/PropulseurPosition.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/CombatNames.h"
#include "game/combat/damage/ContactTags.h"

namespace game {

void PropulseurPosition::describe(engine::Fields<PropulseurPosition>& f) {
    f.field("time", &PropulseurPosition::time);
}

void PropulseurPosition::awake() {
    time = 200;
}

void PropulseurPosition::fixedUpdate() {
    if (time > kRest) time -= 1;
}

void PropulseurPosition::lift(engine::Collider2D& other) {
    if (time < 1) return;
    if (!colliderTagged(other, CombatNames::kTagGround) &&
        !colliderTagged(other, CombatNames::kTagBouncy))
        return;
    transform().translate({0, kLift});
}

// The step that first finds an overlap counts as one of the overlapping steps.
void PropulseurPosition::onTriggerEnter(engine::Collider2D& other) {
    lift(other);
}

void PropulseurPosition::onTriggerStay(engine::Collider2D& other) {
    lift(other);
}

}  // namespace game
