#include "game/combat/fighter/BouclierAbility.h"

#include "engine/core/GameObject.h"
#include "game/combat/CombatNames.h"
#include "game/combat/damage/ContactTags.h"

namespace game {

void BouclierAbility::describe(engine::Fields<BouclierAbility>& f) {
    f.field("sizeBase", &BouclierAbility::sizeBase)
        .field("sizeMax", &BouclierAbility::sizeMax)
        .field("size", &BouclierAbility::size)
        .field("growFactor", &BouclierAbility::growFactor)
        .field("baseSize", &BouclierAbility::baseSize)
        .field("attackedShield", &BouclierAbility::attackedShield)
        .field("reachMaxSize", &BouclierAbility::reachMaxSize);
}

void BouclierAbility::applySize() {
    transform().setLocalScale({size, size, size});
}

void BouclierAbility::awake() {
    baseSize = transform().localScale().x;
}

void BouclierAbility::onEnable() {
    size = baseSize;
    applySize();
    attackedShield = false;
    reachMaxSize = false;
}

void BouclierAbility::fixedUpdate() {
    if (size < sizeMax && !attackedShield) {
        size += growFactor;
        applySize();
    }
    if (size > sizeMax / 1.2f) reachMaxSize = true;
}

void BouclierAbility::onCollisionEnter(const engine::Collision2D& c) {
    if (!reachMaxSize || !contactTagged(c, CombatNames::kTagWeapon)) return;
    attackedShield = true;
    if (size > 0) {
        size -= 1;
        applySize();
    }
}

}  // namespace game
