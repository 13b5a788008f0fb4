/*
 * Runs a gas-powered thrust as a small state machine stepped by fixedUpdate, with Propulsion as
 * the state it shares with the repeating RechargeGaz timer. Each step reads or locks the aim, lets
 * the shared protocol arm and release, settles the gauge state, then burns gas or idles. A release
 * is handled last, so a thrust it starts begins to burn on the next step. Subclasses change the
 * moves and the refill threshold, not this order.
 */
#include "game/weapons/protocol/Sword.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/CombatNames.h"
#include "game/combat/fighter/Jambe.h"

namespace game {

void Sword::describe(engine::Fields<Sword>& f) {
    f.base<WeaponController>()
        .field("Powerhit", &Sword::Powerhit)
        .field("RecupHit", &Sword::RecupHit)
        .field("rbSword", &Sword::rbSword)
        .field("speed2", &Sword::speed2)
        .field("Propulsion", &Sword::Propulsion)
        .field("PropulsionPower", &Sword::PropulsionPower)
        .field("Base", &Sword::Base)
        .field("zeroAtteintGaz", &Sword::zeroAtteintGaz)
        .field("playerPress", &Sword::playerPress)
        .field("Gaz", &Sword::Gaz)
        .field("SwordCharge", &Sword::SwordCharge)
        .field("Jambecode1", &Sword::Jambecode1)
        .field("Jambecode2", &Sword::Jambecode2)
        .field("Jambe1", &Sword::Jambe1)
        .field("Jambe2", &Sword::Jambe2)
        .field("PowerAbility", &Sword::PowerAbility)
        .method("RechargeGaz", &Sword::RechargeGaz);
}

void Sword::awake() {
    bindShared();
    // The placed colour is saved here because a thrust paints the gauge black and the full gauge
    // must get its own colour back.
    if (SwordCharge) Base = SwordCharge->startColor;
    // The legs belong to the fighter that holds the weapon; a weapon template cannot name them,
    // so an unset pair is taken from the holder.
    if (engine::GameObject* fighter = gameObject().parentObject()) {
        if (!Jambe1) Jambe1 = fighter->findChild(CombatNames::kThigh);
        if (!Jambe2) Jambe2 = fighter->findChild(CombatNames::kThigh2);
    }
    if (Jambe1) Jambecode1 = Jambe1->getComponent<Jambe>();
    if (Jambe2) Jambecode2 = Jambe2->getComponent<Jambe>();
}

void Sword::start() {
    // The string must stay the same as the method name registered in describe().
    invokeRepeating("RechargeGaz", kRefillFirst, kRefillEvery);
}

void Sword::RechargeGaz() {
    // Refilling goes downwards. From 0, ten ticks of 0.35 reach about -3.5, which already counts
    // as full, and the next tick snaps it to -3.4.
    if (Propulsion > kGaugeFull) {
        Propulsion -= kRefillStep;
    } else {
        Propulsion = kGaugeFull;
    }
    redrawGauge();
}

void Sword::redrawGauge() {
    // Index 1 exists only on a line with at least two points.
    if (SwordCharge && SwordCharge->positionCount() >= 2) {
        SwordCharge->setPosition(1, {0, Propulsion, 0});
    }
}

void Sword::setGaugeColour(engine::Color c) {
    if (SwordCharge) SwordCharge->startColor = c;
}

void Sword::thrustMove() {
    if (!rbSword) return;
    const float dt = runtime().time().fixedDeltaTime();
    // Moves by a displacement, not a force: Powerhit (0.5, 0) shifts the blade by 0.5 * speed2 *
    // dt this step.
    rbSword->movePosition(rbSword->position() + Powerhit * speed2 * dt);
}

void Sword::fixedUpdate() {
    if (Jambecode1) Jambecode1->WeaponMoove = Powerhit;
    if (Jambecode2) Jambecode2->WeaponMoove = Powerhit;

    // While the aim is locked, halving Powerhit here and doubling it below leaves it unchanged,
    // and readInput() is not called, so JoystickOnZero keeps its last value.
    direction = RecupHit >= kSteeredFrom ? Powerhit / 2 : readInput();
    // Zero input keeps the previous vector. A release happens at zero input, so without this the
    // thrust would have no direction.
    if (direction.x != 0 || direction.y != 0) Powerhit = direction * 2;
    direction = normalised(direction);

    armAndRelease(direction);
    timeFirsAtt += 1;

    // Full gauge ends the empty state. Until then Powerhit is cleared after the input wrote it, so
    // the stick cannot move the weapon before refilledEnough() is reached.
    if (Propulsion <= kGaugeFull && zeroAtteintGaz) {
        zeroAtteintGaz = false;
        setGaugeColour(Base);
    } else if (zeroAtteintGaz && Propulsion > refilledEnough()) {
        Powerhit = {};
    }

    if (RecupHit > 0) {
        RecupHit -= 1;
        // Without a refill tick in between, 49 burns of 0.07 take the gauge from -3.4 to about
        // 0.03, and the following step ends the burn here.
        if (Propulsion > 0) {
            if (Gaz) Gaz->setActive(false);
            Powerhit = {};
            Propulsion = 0;
            zeroAtteintGaz = true;
        } else {
            Propulsion += kBurnPerStep;
            redrawGauge();
            thrustMove();
        }
    } else {
        idleMove();
    }

    if (directionChosen) {
        redrawGauge();
        // The gauge must be completely full, whatever refilledEnough() returns.
        if (Propulsion <= kGaugeFull && timeFirsAtt > kFirstAttackSteps) {
            if (source && PowerAbility) source->playOneShot(PowerAbility);
            RecupHit = kThrustSteps;
            if (Gaz) Gaz->setActive(true);
            setGaugeColour({0, 0, 0, 1});
        }
        // Cleared even when no thrust started: a release on a part-filled gauge is dropped, and
        // the stick must arm again.
        directionChosen = false;
    }
}

}  // namespace game
