/*
 * Steers a brush with the stick and, on release, throws a single reusable ink blob along the last
 * aim. Each fixed step pushes the body, records the aim in YoyoPower, runs the cool-down and then
 * consumes directionChosen, which restarts Cooldown and calls throwInk. The trail and the ready
 * sprite mirror the cool-down through paintReady.
 */
#include "game/weapons/projectile/Pinceau.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/weapons/projectile/Encre.h"

namespace game {

void Pinceau::describe(engine::Fields<Pinceau>& f) {
    f.base<WeaponController>()
        .field("rb", &Pinceau::rb)
        .field("speed", &Pinceau::speed)
        .field("YoyoMoove", &Pinceau::YoyoMoove)
        .field("YoyoPower", &Pinceau::YoyoPower)
        .field("Cooldown", &Pinceau::Cooldown)
        .field("Encre", &Pinceau::Encre)
        .field("trail", &Pinceau::trail)
        .field("ImageIsReady", &Pinceau::ImageIsReady)
        .field("PowerAbility", &Pinceau::PowerAbility);
}

void Pinceau::awake() {
    bindShared();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    if (PlayerOneOrTwo) {
        wielder_ = DirPlayer;
    } else {
        // On this side the controller is found by climbing to the topmost parent and searching
        // down from there.
        engine::GameObject* root = &gameObject();
        while (root->parentObject()) root = root->parentObject();
        wielder_ = root->getComponentInChildren<PlayerDirection>(true);
    }
    // The blob is a scene object; it learns here which brush throws it.
    if (Encre) {
        if (game::Encre* e = Encre->getComponent<game::Encre>()) e->bindBrush(*this);
    }
    paintReady(Cooldown <= 0);
}

void Pinceau::fixedUpdate() {
    const engine::Vec2 input = readInput();
    YoyoMoove = normalised(input);
    direction = YoyoMoove;
    if (rb) rb->addForce(YoyoMoove * speed * runtime().time().fixedDeltaTime());
    // A centred stick leaves YoyoPower alone, so a release still throws along the last push. At
    // Cooldown 150 the aim is held; at 149 it follows the stick again.
    if (Cooldown < kAimFrozenAbove && (YoyoMoove.x != 0 || YoyoMoove.y != 0)) YoyoPower = YoyoMoove;
    if (coolDownTick(Cooldown)) {
        paintReady(true);
        armAndRelease(YoyoMoove);
    }
    timeFirsAtt += 1;
    if (directionChosen) {
        // Cleared first so that one release gives one throw. The cool-down starts even when there
        // is no blob.
        directionChosen = false;
        Cooldown = kCooldown;
        paintReady(false);
        throwInk();
    }
}

void Pinceau::paintReady(bool ready) {
    const engine::Color c = ready ? (PlayerOneOrTwo ? kReadyRed : kReadyBlue) : kCooling;
    if (trail) {
        trail->startColor = c;
        // The tail keeps a fifth of the alpha: 0.2 when ready, and still 0 while cooling.
        trail->endColor = engine::Color{c.r, c.g, c.b, c.a * 0.2f};
    }
    if (ImageIsReady) ImageIsReady->color = c;
}

void Pinceau::throwInk() {
    if (!Encre) return;
    // A restart: the blob resets itself when it is shown again.
    Encre->setActive(false);
    const engine::Transform& from = trail ? trail->gameObject().transform() : transform();
    Encre->transform().setPositionAndRotation(from.position(), from.rotation());
    Encre->setActive(true);
    if (auto* body = Encre->getComponent<engine::Rigidbody2D>()) {
        // Speed left from the last flight is cleared, so the impulse alone sets the new one.
        body->setVelocity({});
        body->addForce(YoyoPower * kThrowImpulse, engine::ForceMode2D::Impulse);
    }
    if (source && PowerAbility) source->playOneShot(PowerAbility, kThrowVolume);
}

}  // namespace game
