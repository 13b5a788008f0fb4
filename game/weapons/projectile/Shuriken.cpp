/*
 * Alternates between throwing one reusable star and dashing the thrower, with NumberShuriken
 * choosing which. Each fixed step first runs down the dash, then reads the aim, steers, ticks the
 * cool-down and finally spends a release on throwStar or fireDash. A dash changes maniment, the
 * collider and the fighter's look, and endDash undoes all three, so each fireDash must be matched
 * by exactly one endDash. onDisable keeps that pairing when the weapon is switched off mid-dash.
 */
#include "game/weapons/projectile/Shuriken.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/DuelLayers.h"

namespace game {

void Shuriken::describe(engine::Fields<Shuriken>& f) {
    f.base<WeaponController>()
        .field("Cooldown", &Shuriken::Cooldown)
        .field("NumberShuriken", &Shuriken::NumberShuriken)
        .field("FireCooldown", &Shuriken::FireCooldown)
        .field("maniment", &Shuriken::maniment)
        .field("Power", &Shuriken::Power)
        .field("Montagne", &Shuriken::Montagne)
        .field("Symbole", &Shuriken::Symbole)
        .field("FireCooldownIndic", &Shuriken::FireCooldownIndic)
        .field("fire", &Shuriken::fire)
        .field("PlayerParent", &Shuriken::PlayerParent)
        .field("rb", &Shuriken::rb)
        .field("Collider", &Shuriken::Collider)
        .field("PowerAbility", &Shuriken::PowerAbility)
        .field("PowerAbilityUltime", &Shuriken::PowerAbilityUltime);
}

void Shuriken::awake() {
    WeaponController::awake();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    if (!Collider) Collider = gameObject().getComponent<engine::Collider2D>();
    if (!PlayerParent) {
        // With no fighter assigned, the topmost parent is taken, so the dash look is applied from
        // the root and not just to the weapon.
        engine::GameObject* root = &gameObject();
        while (root->parentObject()) root = root->parentObject();
        PlayerParent = root;
    }
}

void Shuriken::fixedUpdate() {
    // Counted before this step's release, so a dash lasts 117 steps after the one it began in.
    FireCooldown -= 1;
    // The count keeps falling below zero between dashes, so the test is for equality: it matches
    // once per dash, and a plain "at or below" would divide maniment again on every later step.
    if (FireCooldown == kDashEndsAt) endDash();

    const engine::Vec2 input = readInput();
    direction = normalised(input);
    // Power keeps the last push when the stick is centred, which gives a release its direction.
    if (direction.x != 0 || direction.y != 0) Power = direction;
    if (rb) steer(*rb, direction, maniment);

    if (coolDownTick(Cooldown)) armAndRelease(direction);
    timeFirsAtt += 1;
    if (Cooldown == 0) {
        // Counts 0, 1 and 2 announce a star and 3 announces the dash. The release below uses the
        // same test, so the indicator shown matches what is fired.
        const bool dashNext = NumberShuriken >= kThrowsBeforeDash;
        if (Symbole) Symbole->setActive(!dashNext);
        if (FireCooldownIndic) FireCooldownIndic->setActive(dashNext);
    }
    if (directionChosen) {
        directionChosen = false;
        if (NumberShuriken >= kThrowsBeforeDash) {
            fireDash();
        } else {
            throwStar();
        }
    }
}

void Shuriken::throwStar() {
    Cooldown = kThrowCooldown;
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    if (Symbole) Symbole->setActive(false);
    // Counted even without a star object, so the dash still comes round after three releases.
    NumberShuriken += 1;
    if (!Montagne) return;
    // The one star is thrown again from the hand even if the last throw is still flying.
    if (Montagne->activeSelf()) Montagne->setActive(false);
    const engine::Transform& t = gameObject().transform();
    Montagne->transform().setPositionAndRotation(t.position(), t.rotation() + 180);
    Montagne->setActive(true);
    if (auto* body = Montagne->getComponent<engine::Rigidbody2D>()) {
        body->setVelocity({});
        body->setAngularVelocity(0);
        body->addForce(Power * kThrowImpulse, engine::ForceMode2D::Impulse);
        // Maps a value from 0 to 1 onto -200 to 200: 0.75 gives a torque of 100, and 0.5 gives
        // none.
        const float spin = runtime().random().value01() * 2 * kSpinRange - kSpinRange;
        body->addTorque(spin);
    }
}

void Shuriken::fireDash() {
    if (source && PowerAbilityUltime) source->playOneShot(PowerAbilityUltime);
    if (FireCooldownIndic) FireCooldownIndic->setActive(false);
    FireCooldown = kDashSteps;
    // Steering for this step has already been applied, so the stronger gain first acts on the next
    // one.
    maniment *= kDashSteer;
    Cooldown = kDashCooldown;
    if (fire) fire->setActive(true);
    if (Collider) Collider->setEnabled(false);
    look_.apply(PlayerParent.get(), DodgeLook::kAlpha, DuelLayers::Untouchable);
    // The current velocity is not cleared, unlike the star's, so the fling adds to the motion the
    // thrower already has.
    if (rb) rb->addForce(Power * kDashImpulse, engine::ForceMode2D::Impulse);
    NumberShuriken = 0;
}

void Shuriken::endDash() {
    maniment /= kDashSteer;
    if (fire) fire->setActive(false);
    look_.restore();
    if (Collider) Collider->setEnabled(true);
}

void Shuriken::onDisable() {
    // A round that ends mid-dash leaves the fighter as it was.
    if (FireCooldown > kDashEndsAt) {
        // From 0 the next step counts to -1 and skips the end mark, so endDash cannot run a second
        // time for this dash.
        FireCooldown = 0;
        endDash();
    }
}

}  // namespace game
