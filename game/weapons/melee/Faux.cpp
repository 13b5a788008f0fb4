#include "game/weapons/melee/Faux.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/DuelLayers.h"
#include "game/combat/CombatNames.h"
#include "game/match/settings/GameManager.h"

namespace game {

namespace {
// A circle collider keeps a small positive radius: the field has shrunk to nothing by then.
constexpr float kSmallestRadius = 0.01f;
}  // namespace

void Faux::describe(engine::Fields<Faux>& f) {
    f.base<WeaponController>()
        .field("Cooldown", &Faux::Cooldown)
        .field("maniment", &Faux::maniment)
        .field("rb", &Faux::rb)
        .field("ObjectEnvoi", &Faux::ObjectEnvoi)
        .field("ObjectEnvoiTaille", &Faux::ObjectEnvoiTaille)
        .field("PlayerParent", &Faux::PlayerParent)
        .field("symboleUlt", &Faux::symboleUlt)
        .field("PowerAbility", &Faux::PowerAbility);
}

void Faux::awake() {
    bindShared();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    if (!PlayerParent) PlayerParent = gameObject().parentObject();
    if (ObjectEnvoi && !ObjectEnvoiTaille)
        ObjectEnvoiTaille = ObjectEnvoi->getComponent<engine::CircleCollider2D>();
    // The field is placed at the blade and follows it by hand, so it must not be its child.
    if (ObjectEnvoi && ObjectEnvoi->parentObject()) ObjectEnvoi->transform().setParent(nullptr);
    if (Cooldown <= 0) setIndicator(sideReadyColour());
}

void Faux::setIndicator(engine::Color c) {
    if (symboleUlt) symboleUlt->color = c;
}

void Faux::fixedUpdate() {
    cooldownStep(Cooldown);
    if (Cooldown == 0) setIndicator(sideReadyColour());
    if (rb) steer(*rb, direction, maniment);

    if (directionChosen) {
        directionChosen = false;
        reap();
    }

    if (ObjectEnvoi && ObjectEnvoi->activeSelf()) {
        if (Cooldown > kFieldUntil) {
            ObjectEnvoi->transform().setPosition(gameObject().transform().position());
            if (ObjectEnvoiTaille)
                ObjectEnvoiTaille->setRadius(
                    std::max(kSmallestRadius, ObjectEnvoiTaille->radius() - kShrinkPerStep));
        } else {
            ObjectEnvoi->setActive(false);
        }
    }
    if (Cooldown == kVisibleAt) {
        const bool blueLayer = !PlayerOneOrTwo || (gManag && gManag->TwoPlayerSurvival);
        ghost(1, blueLayer ? DuelLayers::BlueBody : DuelLayers::RedBody);
    }
}

void Faux::reap() {
    Cooldown = kCooldown;
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    if (ObjectEnvoi) {
        ObjectEnvoi->transform().setPositionAndRotation(gameObject().transform().position(),
                                                        gameObject().transform().rotation());
        ObjectEnvoi->setActive(true);
    }
    if (ObjectEnvoiTaille) ObjectEnvoiTaille->setRadius(kFieldRadius);
    ghost(kGhostAlpha, DuelLayers::Untouchable);
    setIndicator({0, 0, 0, 1});
}

void Faux::ghost(float alpha, int layer) {
    if (!PlayerParent) return;
    for (engine::SpriteRenderer* s :
         PlayerParent->getComponentsInChildren<engine::SpriteRenderer>(true)) {
        engine::GameObject& part = s->gameObject();
        if (part.compareTag(CombatNames::kTagWeapon)) continue;
        s->color.a = alpha;
        part.setLayer(layer);
    }
}

}  // namespace game
