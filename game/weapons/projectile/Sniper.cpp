/*
 * Fires regular shots from a pool while the stick is pushed and one big shot when it is released.
 * Each fixed step updates the aim, handles the release and then offers regularFire a turn, with
 * burstShot keeping the rhythm. The two kinds of fire have separate counters: Cooldown holds back
 * only the big shot, while CoolDownShoot, ShootNumber and ReloadTime govern the regular ones. Both
 * write BulletSpeed.y just before pushing and end in recoil.
 */
#include "game/weapons/projectile/Sniper.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/damage/CollisionWeapon.h"

namespace game {

void Sniper::describe(engine::Fields<Sniper>& f) {
    f.base<WeaponController>()
        .field("arrow", &Sniper::arrow)
        .field("SuperBullet", &Sniper::SuperBullet)
        .field("BulletSpeed", &Sniper::BulletSpeed)
        .field("Speed", &Sniper::Speed)
        .field("SpeedUltime", &Sniper::SpeedUltime)
        .field("CoolDownShoot", &Sniper::CoolDownShoot)
        .field("Cooldown", &Sniper::Cooldown)
        .field("gunsprite", &Sniper::gunsprite)
        .field("speed", &Sniper::speed)
        .field("Power", &Sniper::Power)
        .field("ShootNumber", &Sniper::ShootNumber)
        .field("ReloadTime", &Sniper::ReloadTime)
        .field("maniment", &Sniper::maniment)
        .field("rb", &Sniper::rb)
        .field("PowerAbility", &Sniper::PowerAbility)
        .field("PowerAbilityBigShot", &Sniper::PowerAbilityBigShot);
}

void Sniper::awake() {
    bindShared();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
}

void Sniper::fixedUpdate() {
    direction = normalised(readInput());
    // Power outlives the push, so the recoil of a big shot fired on release still has a direction.
    if (direction.x != 0 || direction.y != 0) Power = direction;
    if (coolDownTick(Cooldown)) armAndRelease(direction);
    timeFirsAtt += 1;
    if (rb) steer(*rb, direction, maniment);
    if (directionChosen) {
        directionChosen = false;
        bigShot();
    }
    // Coloured after the release is handled, so the sprite turns black in the same step as the big
    // shot.
    if (gunsprite) {
        const engine::Color ready =
            PlayerOneOrTwo ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 1, 1};
        gunsprite->color = Cooldown <= 0 ? ready : engine::Color{0, 0, 0, 1};
    }
    regularFire();
}

void Sniper::regularFire() {
    const bool pushed = direction.x != 0 || direction.y != 0;
    bool reloads = false;
    // Including rb in the condition means a returned shot guarantees a body, which the launch
    // below relies on. Shots one to three leave the burst open; the fourth exceeds kBurst and
    // starts the 110-step reload.
    engine::GameObject* shot = ProjectileShot::burstShot(
        {kShotInterval, kBurst, kReload}, timeFirsAtt > kFirstAttackSteps && pushed && rb, arrow,
        CoolDownShoot, ReloadTime, ShootNumber, reloads);
    if (!shot) return;  // not yet, reloading, or every shot still in flight
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    if (auto* hit = shot->getComponent<CollisionWeapon>()) hit->DAMAGE = kShotDamage;
    // The big shot writes its own speed into this same field, so it has to be set again for each
    // launch.
    BulletSpeed.y = Speed;
    ProjectileShot::launch(*shot, rb->position(), rb->rotation(), BulletSpeed);
    recoil(speed / 2);
}

void Sniper::bigShot() {
    if (source && PowerAbilityBigShot) source->playOneShot(PowerAbilityBigShot);
    Cooldown = kCooldown;
    if (SuperBullet && rb) {
        // Turned by 180 degrees, the shot's own up points opposite to the rifle's, so a negative
        // SpeedUltime sends it along the rifle's up.
        ProjectileShot::place(*SuperBullet, rb->position(), rb->rotation() + 180);
        ProjectileShot::restart(*SuperBullet);
        BulletSpeed.y = SpeedUltime;
        ProjectileShot::pushRelative(*SuperBullet, BulletSpeed);
    }
    recoil(speed);
}

void Sniper::recoil(float gain) {
    if (!rb) return;
    // The shift follows the sign of gain: positive moves along the aim, negative back against it.
    // With speed -40 and a 0.02 s step, a big shot moves the rifle 0.8 back and a regular one 0.4.
    rb->movePosition(rb->position() + Power * gain * runtime().time().fixedDeltaTime());
}

}  // namespace game
