/*
 * Leans the saw's arm and, on a release, multiplies the length of its moving parts for part of the
 * cooldown. stretch() records the affected parts in stretched_ and enlarges them; fixedUpdate()
 * later calls scaleParts() with the inverse factor when Cooldown reaches 135. The two calls share
 * that list and must stay paired, because scales are multiplied and no original size is stored.
 */
#include "game/weapons/melee/SCi.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/CombatNames.h"

namespace game {

void SCi::describe(engine::Fields<SCi>& f) {
    f.base<WeaponController>()
        .field("Cooldown", &SCi::Cooldown)
        .field("maniment", &SCi::maniment)
        .field("rb", &SCi::rb)
        .field("Bras", &SCi::Bras)
        .field("symboleUlt", &SCi::symboleUlt)
        .field("PowerAbility", &SCi::PowerAbility);
}

void SCi::awake() {
    bindShared();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    if (!Bras) {
        if (engine::GameObject* fighter = gameObject().parentObject()) {
            if (engine::GameObject* arm = fighter->findChild(CombatNames::kArm))
                Bras = arm->getComponent<engine::Rigidbody2D>();
        }
    }
    if (Cooldown <= 0) setIndicator(sideReadyColour());
}

void SCi::setIndicator(engine::Color c) {
    if (symboleUlt) symboleUlt->color = c;
}

void SCi::fixedUpdate() {
    cooldownStep(Cooldown);
    if (Cooldown == 0) setIndicator(sideReadyColour());
    if (Bras) steer(*Bras, direction, maniment);

    // The count starts at 220, so this comes 220 - 135 = 85 steps after the stretch and well
    // before another attack can begin.
    if (Cooldown == kShrinkAt) scaleParts(1 / kStretch);
    if (directionChosen) {
        directionChosen = false;
        stretch();
    }
}

void SCi::stretch() {
    Cooldown = kCooldown;
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    setIndicator({0, 0, 0, 1});
    stretched_.clear();
    // The moving parts under the saw (the blade), not its indicator or effects.
    for (engine::Rigidbody2D* body :
         gameObject().getComponentsInChildren<engine::Rigidbody2D>(true)) {
        engine::GameObject& part = body->gameObject();
        // Skips the saw's own object: scaling it would also stretch what is parented to it, the
        // indicator included.
        if (part.getComponent<SCi>()) continue;
        stretched_.emplace_back(&part);
    }
    scaleParts(kStretch);
}

void SCi::scaleParts(float factor) {
    for (const engine::Ref<engine::GameObject>& part : stretched_) {
        // A part destroyed since the stretch leaves an empty reference.
        if (!part) continue;
        engine::Vec3 s = part->transform().localScale();
        s.y *= factor;
        part->transform().setLocalScale(s);
    }
    // A factor below 1 marks the shrink. Dropping the list then means a further shrink has nothing
    // to act on.
    if (factor < 1) stretched_.clear();
}

}  // namespace game
