/*
 * Turns a stick or a computer's direction into one attack per push and release. readInput() picks
 * the source, normalised() reduces it to a unit or zero vector, and armAndRelease() moves the
 * state from PowerhitReady to directionChosen. The fixed step then consumes directionChosen and
 * fires along the last non-zero input. bindShared() has to run first, since the sticks, settings
 * and controllers it finds decide which input is read. A subclass with its own fixed step must
 * clear directionChosen itself.
 */
#include "game/weapons/protocol/WeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/CombatNames.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/combat/sticks/RightJoystick.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/settings/GameManager.h"

namespace game {

void WeaponController::describe(engine::Fields<WeaponController>& f) {
    f.field("SkinChoose", &WeaponController::SkinChoose)
        .field("gManag", &WeaponController::gManag)
        .field("Manager", &WeaponController::Manager)
        .field("Camera", &WeaponController::Camera)
        .field("PlayerOneOrTwo", &WeaponController::PlayerOneOrTwo)
        .field("leftJoystick", &WeaponController::leftJoystick)
        .field("rightJoystick", &WeaponController::rightJoystick)
        .field("DirPlayer", &WeaponController::DirPlayer)
        .field("direction", &WeaponController::direction)
        .field("timeFirsAtt", &WeaponController::timeFirsAtt)
        .field("PowerhitReady", &WeaponController::PowerhitReady)
        .field("directionChosen", &WeaponController::directionChosen)
        .field("JoystickOnZero", &WeaponController::JoystickOnZero)
        .field("source", &WeaponController::source);
}

// A source or stick that is already set is kept, while Manager is always looked up again. Without
// a settings object, gManag and SkinChoose stay as they were.
void WeaponController::bindShared() {
    MatchContext& match = MatchContext::of(runtime());
    if (!source) source = match.sourceOn(MatchNames::kSoundEffect);
    Manager = match.settingsObject();
    if (Manager) {
        gManag = Manager->getComponent<GameManager>();
        SkinChoose = gManag;
    }
    if (PlayerOneOrTwo) {
        if (engine::GameObject* b = match.object(CombatNames::kRedController))
            DirPlayer = b->getComponent<PlayerDirection>();
    } else {
        // Climbs to the object without a parent, so the controller is found wherever in the
        // fighter the weapon hangs.
        engine::GameObject* root = &gameObject();
        while (root->parentObject()) root = root->parentObject();
        ownController_ = root->getComponentInChildren<PlayerDirection>(true);
    }
    // The sticks are scene objects a weapon template cannot name (one of them may already be
    // hidden in a one-player match).
    if (!leftJoystick) leftJoystick = match.leftJoystick();
    if (!rightJoystick) rightJoystick = match.rightJoystick();
}

void WeaponController::awake() {
    bindShared();
}

void WeaponController::fixedUpdate() {
    const engine::Vec2 input = readInput();
    // Kept raw, before normalising, so fire() receives the strength of the push as well as its
    // direction.
    if (input.x != 0 || input.y != 0) lastInput_ = input;
    direction = normalised(input);
    armAndRelease(direction);
    timeFirsAtt += 1;
    if (directionChosen) {
        // Cleared before the attack so that one release fires once.
        directionChosen = false;
        fire(lastInput_);
    }
}

bool WeaponController::onePlayer() const {
    return gManag && gManag->OnePlayer;
}

bool WeaponController::leftUser() const {
    return gManag && gManag->LeftUser;
}

engine::Vec2 WeaponController::readInput() {
    if (PlayerOneOrTwo) {
        // A unit direction becomes length 0.25. JoystickOnZero is not updated on this path, so at
        // its default of false a zero direction is enough to release.
        if (DirPlayer && DirPlayer->AI) return DirPlayer->direction / 4;
        if (!rightJoystick) return {};
        JoystickOnZero = rightJoystick->IsTouching;
        return rightJoystick->inputVector.xy();
    }
    if (ownController_ && ownController_->AI) return ownController_->direction / 4;
    JoystickBase* stick = nullptr;
    // Blue takes the right stick only in a one-player match without LeftUser. With no settings
    // both tests are false and the left stick is used.
    if (onePlayer() && !leftUser()) {
        stick = rightJoystick.get();
    } else {
        stick = leftJoystick.get();
    }
    if (!stick) return {};
    JoystickOnZero = stick->IsTouching;
    return stick->inputVector.xy();
}

void WeaponController::armAndRelease(engine::Vec2 tested) {
    const float len = tested.length();
    // The callers here pass a unit or zero vector, so the length is about 1 or exactly 0. They
    // count timeFirsAtt after this call, so counting from 0, the 102nd step is the first that can
    // arm.
    if (len > kArmLength && timeFirsAtt > kFirstAttackSteps) PowerhitReady = true;
    // JoystickOnZero holds IsTouching, so a finger resting at the centre does not release.
    if (len == 0 && PowerhitReady && !JoystickOnZero) {
        PowerhitReady = false;
        directionChosen = true;
    }
}

// Leaves directionChosen for the caller to consume and does not update lastInput_, so a weapon
// using this step must remember its aim from the returned input. An armed state survives the
// cool-down, because it is not evaluated until then.
engine::Vec2 WeaponController::cooldownStep(int& Cooldown) {
    const engine::Vec2 input = readInput();
    direction = normalised(input);
    if (coolDownTick(Cooldown)) armAndRelease(direction);
    timeFirsAtt += 1;
    return input;
}

// A Cooldown of 3 gives false, false, true. It keeps falling below zero until the caller sets it
// again.
bool WeaponController::coolDownTick(int& Cooldown) {
    Cooldown -= 1;
    return Cooldown <= 0;
}

// The force has size maniment * dt however far the stick is pushed, and is zero for zero input.
void WeaponController::steer(engine::Rigidbody2D& body, engine::Vec2 input, float maniment) const {
    body.addForce(normalised(input) * maniment * runtime().time().fixedDeltaTime());
}

// The guard avoids dividing by a zero length and gives the exact zero that armAndRelease()
// compares with.
engine::Vec2 WeaponController::normalised(engine::Vec2 v) {
    return v.length() > 0 ? v.normalized() : engine::Vec2{};
}

}  // namespace game
