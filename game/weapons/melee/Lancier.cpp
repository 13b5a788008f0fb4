/*
 * Steers two arms in opposite directions and throws a single reusable javelin. Each fixedUpdate()
 * reads the input, stores it in Power while it is non-zero, advances the shared cooldown and
 * arming, then pulls the arms. When directionChosen is raised, launch() spends the cooldown and
 * throws along Power, since the stick may be centred by then.
 */
#include "game/weapons/melee/Lancier.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/CombatNames.h"

namespace game {

void Lancier::describe(engine::Fields<Lancier>& f) {
    f.base<WeaponController>()
        .field("Cooldown", &Lancier::Cooldown)
        .field("maniment", &Lancier::maniment)
        .field("ReculLance", &Lancier::ReculLance)
        .field("Power", &Lancier::Power)
        .field("rb", &Lancier::rb)
        .field("Bras", &Lancier::Bras)
        .field("AutreBras", &Lancier::AutreBras)
        .field("Montagne", &Lancier::Montagne)
        .field("symboleUlt", &Lancier::symboleUlt)
        .field("PowerAbility", &Lancier::PowerAbility);
}

void Lancier::awake() {
    bindShared();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    // Both arms belong to the fighter holding the spears; a weapon template cannot name them.
    if (engine::GameObject* fighter = gameObject().parentObject()) {
        if (!Bras) {
            if (engine::GameObject* arm = fighter->findChild(CombatNames::kArm))
                Bras = arm->getComponent<engine::Rigidbody2D>();
        }
        if (!AutreBras) {
            if (engine::GameObject* arm = fighter->findChild(CombatNames::kOtherArm))
                AutreBras = arm->getComponent<engine::Rigidbody2D>();
        }
    }
    // The javelin flies on its own once thrown, so it must not ride along with the spear.
    if (Montagne && Montagne->parentObject()) Montagne->transform().setParent(nullptr);
    if (Cooldown <= 0) setIndicator(sideReadyColour());
}

void Lancier::setIndicator(engine::Color c) {
    if (symboleUlt) symboleUlt->color = c;
}

void Lancier::fixedUpdate() {
    const engine::Vec2 input = readInput();
    // Power keeps the raw input while the arms get the normalised one, so a half-tilted stick
    // leans them fully but throws at half strength.
    if (input.x != 0 || input.y != 0) Power = input;
    direction = normalised(input);
    if (coolDownTick(Cooldown)) armAndRelease(direction);
    if (Cooldown == 0) setIndicator(sideReadyColour());
    timeFirsAtt += 1;
    if (Bras) steer(*Bras, direction, maniment);
    if (AutreBras) steer(*AutreBras, direction * -1.0f, ReculLance);

    if (directionChosen) {
        directionChosen = false;
        launch();
    }
}

// The cooldown, sound and dark indicator come first and apply even when there is no javelin to
// throw. A javelin still in flight is taken back to the spear and thrown again.
void Lancier::launch() {
    Cooldown = kCooldown;
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    setIndicator({0, 0, 0, 1});
    if (!Montagne) return;
    Montagne->transform().setPositionAndRotation(gameObject().transform().position(),
                                                 gameObject().transform().rotation());
    Montagne->setActive(true);
    if (auto* body = Montagne->getComponent<engine::Rigidbody2D>()) {
        // The same body is reused, so motion left from the last throw is cleared before the
        // impulse is added. An input of (0.6, 0.8) gives an impulse of (15, 20), of length 25.
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
        body->addForce(Power * kThrow, engine::ForceMode2D::Impulse);
    }
}

}  // namespace game
