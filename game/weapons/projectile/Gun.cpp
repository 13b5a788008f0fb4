/*
 * Fires regular shots while the stick is held and a three-bullet spread on release, both from the
 * gun's rigidbody and both followed by a recoil along Power. Each fixed step first undoes the
 * rotation freeze of an earlier spread, then updates the aim, the spread, the indicator and the
 * regular fire in that order. The two modes keep separate waits: Cooldown for the spread,
 * CoolDownShoot and ReloadTime for the shots.
 */
#include "game/weapons/projectile/Gun.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void Gun::describe(engine::Fields<Gun>& f) {
    f.base<WeaponController>()
        .field("arrow", &Gun::arrow)
        .field("SuperBullet", &Gun::SuperBullet)
        .field("SuperBullet1", &Gun::SuperBullet1)
        .field("SuperBullet2", &Gun::SuperBullet2)
        .field("BulletSpeed", &Gun::BulletSpeed)
        .field("Speed", &Gun::Speed)
        .field("CoolDownShoot", &Gun::CoolDownShoot)
        .field("Cooldown", &Gun::Cooldown)
        .field("gunsprite", &Gun::gunsprite)
        .field("speed", &Gun::speed)
        .field("Power", &Gun::Power)
        .field("ShootNumber", &Gun::ShootNumber)
        .field("ReloadTime", &Gun::ReloadTime)
        .field("maniment", &Gun::maniment)
        .field("rb", &Gun::rb)
        .field("Fumer", &Gun::Fumer)
        .field("PowerAbility", &Gun::PowerAbility)
        .field("PowerAbilityBigShot", &Gun::PowerAbilityBigShot);
}

void Gun::awake() {
    bindShared();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
}

void Gun::fixedUpdate() {
    // The spread holds the gun square for the one step it fires in.
    if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::None);
    direction = normalised(readInput());
    // Not cleared when the stick is centred, so the recoil of a spread fired on release still has
    // a direction.
    if (direction.x != 0 || direction.y != 0) Power = direction;
    if (coolDownTick(Cooldown)) armAndRelease(direction);
    timeFirsAtt += 1;
    if (rb) steer(*rb, direction, maniment);
    if (directionChosen) {
        directionChosen = false;
        spread();
    }
    // Set after the spread, so the indicator turns black in the very step that fires it.
    if (gunsprite) {
        const engine::Color ready =
            PlayerOneOrTwo ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0.7f, 1, 1};
        gunsprite->color = Cooldown <= 0 ? ready : engine::Color{0, 0, 0, 1};
    }
    regularFire();
}

void Gun::regularFire() {
    const bool pushed = direction.x != 0 || direction.y != 0;
    bool reloads = false;
    // rb is part of the firing condition because the launch below reads its position and rotation
    // without a further check.
    engine::GameObject* shot = ProjectileShot::burstShot(
        {kShotInterval, kBurst, kReload}, timeFirsAtt > kFirstAttackSteps && pushed && rb, arrow,
        CoolDownShoot, ReloadTime, ShootNumber, reloads);
    if (!shot) return;  // not yet, reloading, or every shot still in flight
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    if (reloads && Fumer) ProjectileShot::restart(*Fumer);
    BulletSpeed.y = Speed;
    ProjectileShot::launch(*shot, rb->position(), rb->rotation(), BulletSpeed);
    // Half the gain of the spread's kick.
    recoil(speed / 2);
}

void Gun::spread() {
    if (source && PowerAbilityBigShot) source->playOneShot(PowerAbilityBigShot);
    Cooldown = kCooldown;
    if (rb) {
        BulletSpeed.y = Speed;
        // A gun at 30 degrees sends its bullets at 30, 40 and 20. Each is placed and turned before
        // its push, which is relative to its own rotation.
        const float turns[] = {0, kSpreadDegrees, -kSpreadDegrees};
        engine::GameObject* bullets[] = {SuperBullet.get(), SuperBullet1.get(), SuperBullet2.get()};
        for (int i = 0; i < 3; ++i) {
            if (!bullets[i]) continue;
            ProjectileShot::place(*bullets[i], rb->position(), rb->rotation() + turns[i]);
            ProjectileShot::restart(*bullets[i]);
            ProjectileShot::pushRelative(*bullets[i], BulletSpeed * kSpreadBoost);
        }
        rb->setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    }
    recoil(speed);
}

void Gun::recoil(float gain) {
    if (!rb) return;
    // With a gain of 100 and a step of 0.02 seconds, a full-length Power moves the gun 2 units.
    rb->movePosition(rb->position() + Power * gain * runtime().time().fixedDeltaTime());
}

}  // namespace game
