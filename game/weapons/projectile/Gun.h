#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/projectile/ProjectileShot.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The gun: while the stick is held it fires bursts of four shots, one every 40 steps, with a
// puff of smoke on the fourth and a 110-step reload; letting go fires a spread of three bullets
// (straight ahead and 10 degrees either side) with a hard kick, the gun held square for it.
class Gun : public WeaponController {
public:
    ProjectileShot::Pool arrow;  // the regular shots
    engine::Ref<engine::GameObject> SuperBullet;
    engine::Ref<engine::GameObject> SuperBullet1;
    engine::Ref<engine::GameObject> SuperBullet2;
    engine::Vec2 BulletSpeed;  // its y is the shot's speed, set before each launch
    float Speed = 0;
    int CoolDownShoot = 0;
    int Cooldown = 0;
    engine::Ref<engine::SpriteRenderer> gunsprite;
    float speed = 0;  // recoil gain
    engine::Vec2 Power;
    int ShootNumber = 0;
    int ReloadTime = 0;
    float maniment = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::GameObject> Fumer;  // the muzzle smoke after a burst
    engine::Asset<engine::AudioClip> PowerAbility;
    engine::Asset<engine::AudioClip> PowerAbilityBigShot;

    static constexpr int kShotInterval = 40;
    static constexpr int kReload = 110;
    static constexpr int kBurst = 3;  // a shot count above this starts the reload
    static constexpr int kCooldown = 190;
    static constexpr float kSpreadDegrees = 10;
    static constexpr float kSpreadBoost = 1.5f;

    static void describe(engine::Fields<Gun>& f);
    void awake() override;
    void fixedUpdate() override;

private:
    void regularFire();
    void spread();
    void recoil(float gain);
};

}  // namespace game
