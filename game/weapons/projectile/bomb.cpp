/*
 * Throws a spinning bomb from a pool when the stick is released, then cools down. fixedUpdate
 * records the aim in Power, ticks the cool-down, steers, colours the sprite and passes a release
 * to throwBomb. throwBomb starts Cooldown only once it has found a free bomb, so an empty pool
 * costs no waiting time.
 */
#include "game/weapons/projectile/bomb.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

constexpr engine::Color kReady{0, 0, 0, 1};
constexpr engine::Color kCooling{1, 1, 1, 1};

}  // namespace

void bomb::describe(engine::Fields<bomb>& f) {
    f.base<WeaponController>()
        .field("SuperBullet", &bomb::SuperBullet)
        .field("BulletSpeed", &bomb::BulletSpeed)
        .field("Speed", &bomb::Speed)
        .field("CoolDownShoot", &bomb::CoolDownShoot)
        .field("Cooldown", &bomb::Cooldown)
        .field("gunsprite", &bomb::gunsprite)
        .field("speed", &bomb::speed)
        .field("Power", &bomb::Power)
        .field("ShootNumber", &bomb::ShootNumber)
        .field("ReloadTime", &bomb::ReloadTime)
        .field("maniment", &bomb::maniment)
        .field("rb", &bomb::rb)
        .field("PowerAbility", &bomb::PowerAbility);
}

void bomb::awake() {
    WeaponController::awake();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    // Replaces whatever was assigned to the field: the indicator is the renderer on this same
    // object.
    gunsprite = gameObject().getComponent<engine::SpriteRenderer>();
}

void bomb::fixedUpdate() {
    // Done every step, so a constraint put on the body from elsewhere does not last past the next
    // one.
    if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::None);
    const engine::Vec2 input = readInput();
    direction = normalised(input);
    if (direction.x != 0 || direction.y != 0) Power = direction;
    const bool ready = coolDownTick(Cooldown);
    if (ready) armAndRelease(direction);
    timeFirsAtt += 1;
    // Steering gets the raw input, so a half-pushed stick is not scaled up to full length as it is
    // for the aim.
    if (rb) steer(*rb, input, maniment);
    if (gunsprite) gunsprite->color = ready ? kReady : kCooling;
    if (directionChosen) {
        // Cleared even if no bomb turns out to be free: a skipped throw is not retried until
        // directionChosen is set again.
        directionChosen = false;
        throwBomb();
    }
}

void bomb::throwBomb() {
    engine::GameObject* shell = nullptr;
    for (auto& b : SuperBullet) {
        if (b && !b->activeSelf()) {
            shell = b.get();
            break;
        }
    }
    // Every bomb is still on its fuse: the throw is skipped and the weapon stays ready.
    if (!shell) return;
    Cooldown = kCooldown;
    // The sprite was painted as ready earlier in this step, so it is repainted here to avoid
    // showing ready for one step too long.
    if (gunsprite) gunsprite->color = kCooling;
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    const engine::Transform& hand = gameObject().transform();
    shell->transform().setPositionAndRotation(hand.position(), hand.rotation());
    shell->setActive(true);
    if (auto* body = shell->getComponent<engine::Rigidbody2D>()) {
        body->setPosition(hand.position().xy());
        body->setRotation(hand.rotation());
        // A reused bomb may still carry motion from its last throw, which would add to the
        // impulses below.
        body->setVelocity({});
        body->setAngularVelocity(0);
        // Power has unit length once the stick has been pushed, so Speed alone sets the strength:
        // Speed 10 gives a push of 10 and a spin impulse of 20.
        body->addForce(Power * Speed, engine::ForceMode2D::Impulse);
        body->addTorque(kSpin * Speed, engine::ForceMode2D::Impulse);
    }
    if (rb)
        rb->movePosition(rb->position() + Power * speed / 2 * runtime().time().fixedDeltaTime());
}

}  // namespace game
