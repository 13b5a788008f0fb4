/*
 * Runs the axe's attack from one countdown, Cooldown, whose value alone selects the phase of each
 * physics step. On a release, fixedUpdate() calls fire(), which starts the count at 270. The leap
 * and slam forces, the return to the normal layer and the window in which touched() accepts a
 * ground contact are all read off that number. Impact limits an attack to one wave.
 */
#include "game/weapons/melee/Hache.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/DuelLayers.h"
#include "game/combat/CombatNames.h"

namespace game {

void Hache::describe(engine::Fields<Hache>& f) {
    f.base<WeaponController>()
        .field("Cooldown", &Hache::Cooldown)
        .field("maniment", &Hache::maniment)
        .field("Impact", &Hache::Impact)
        .field("rb", &Hache::rb)
        .field("Bras", &Hache::Bras)
        .field("Corps", &Hache::Corps)
        .field("Montagne", &Hache::Montagne)
        .field("symboleUlt", &Hache::symboleUlt)
        .field("symboleUlt2", &Hache::symboleUlt2)
        .field("symboleUlt3", &Hache::symboleUlt3)
        .field("PowerAbility", &Hache::PowerAbility);
}

void Hache::awake() {
    bindShared();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    // The arm and the torso belong to the fighter holding the axe; a weapon template cannot
    // name them, so unset ones are taken from the holder.
    if (engine::GameObject* fighter = gameObject().parentObject()) {
        if (!Bras) {
            if (engine::GameObject* arm = fighter->findChild(CombatNames::kArm))
                Bras = arm->getComponent<engine::Rigidbody2D>();
        }
        if (!Corps) {
            const char* torso = PlayerOneOrTwo ? CombatNames::kRedTorso : CombatNames::kBlueTorso;
            if (engine::GameObject* t = fighter->findChild(torso))
                Corps = t->getComponent<engine::Rigidbody2D>();
        }
    }
    // The shock wave stays where the axe struck, so it must not ride along with the axe.
    if (Montagne && Montagne->parentObject()) Montagne->transform().setParent(nullptr);
    setIndicators(sideReadyColour());
}

void Hache::setIndicators(engine::Color c) {
    for (engine::SpriteRenderer* s : {symboleUlt.get(), symboleUlt2.get(), symboleUlt3.get()}) {
        if (s) s->color = c;
    }
}

void Hache::fixedUpdate() {
    const engine::Vec2 input = readInput();
    direction = normalised(input);
    if (coolDownTick(Cooldown)) armAndRelease(direction);
    timeFirsAtt += 1;
    if (Bras) steer(*Bras, direction, maniment);
    // fire() runs ahead of the force phases below, so the step of the release already sees
    // Cooldown at 270 and gives the first leap impulse.
    if (directionChosen) {
        directionChosen = false;
        fire(input);
    }

    const float dt = runtime().time().fixedDeltaTime();
    // Impulses are scaled by the step length: with a 0.02 s step, each leap step lifts by 1000 *
    // 0.02 = 20 and pushes sideways by up to 3. At 250 neither branch applies.
    if (Cooldown >= kLeapFrom) {
        if (Corps)
            Corps->addForce({direction.x * 150 * dt, 1000 * dt}, engine::ForceMode2D::Impulse);
    } else if (Cooldown >= kSlamTo && Cooldown <= kSlamFrom) {
        if (Corps)
            Corps->addForce({direction.x * 150 * dt, -300 * dt}, engine::ForceMode2D::Impulse);
        if (rb) rb->addForce({0, -500 * dt}, engine::ForceMode2D::Impulse);
    }
    // This is an exact match, reached 120 steps after the release. A countdown that skipped 150
    // would leave the axe on its special layer and the torso unable to turn.
    if (Cooldown == kRecovered) {
        gameObject().setLayer(gameObject().layer() == DuelLayers::BlueSpecial
                                  ? DuelLayers::BlueWeapon
                                  : DuelLayers::RedWeapon);
        if (Corps) Corps->setConstraints(engine::RigidbodyConstraints2D::None);
        setIndicators(sideReadyColour());
    }
}

void Hache::fire(engine::Vec2) {
    Cooldown = kCooldown;
    // The side is taken from the current layer, not from PlayerOneOrTwo: anything other than
    // BlueWeapon becomes RedSpecial, so a Blue axe must be on its weapon layer here.
    gameObject().setLayer(gameObject().layer() == DuelLayers::BlueWeapon ? DuelLayers::BlueSpecial
                                                                         : DuelLayers::RedSpecial);
    if (Corps) Corps->setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    Impact = false;
    setIndicators({1, 1, 1, 1});
}

// Serves both trigger callbacks, so an axe already resting on the ground when the window opens
// still counts. The window runs from 244 down to 1; contact in the first five slam steps, 249 to
// 245, is ignored.
void Hache::touched(engine::Collider2D& other) {
    if (Impact || Cooldown < 1 || Cooldown > kImpactFrom) return;
    // While an earlier wave is still active, Impact stays false, so a later contact in the window
    // can still raise this attack's wave.
    if (!Montagne || Montagne->activeSelf()) return;
    engine::GameObject& hit = other.gameObject();
    engine::Rigidbody2D* body = other.attachedRigidbody();
    const auto tagged = [&](const char* tag) {
        return hit.compareTag(tag) || (body && body->gameObject().compareTag(tag));
    };
    if (!tagged(CombatNames::kTagGround) && !tagged(CombatNames::kTagBouncy)) return;
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    Montagne->transform().setPosition(gameObject().transform().position());
    Montagne->setActive(true);
    Impact = true;
}

}  // namespace game
