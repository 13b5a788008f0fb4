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

// The sniper rifle: while the stick is held it fires a slow burst of four strong shots, one
// every 55 steps, then reloads for 110; letting go fires the big shot, which kicks the rifle back
// twice as hard as a regular shot.
class Sniper : public WeaponController {
public:
    ProjectileShot::Pool arrow;  // the regular shots
    engine::Ref<engine::GameObject> SuperBullet;
    engine::Vec2 BulletSpeed;  // its y is the shot's speed, set before each launch
    float Speed = 0;           // regular shot speed
    float SpeedUltime = 0;     // big shot speed (the big shot flies turned half a turn)
    int CoolDownShoot = 0;
    int Cooldown = 0;
    engine::Ref<engine::SpriteRenderer> gunsprite;
    float speed = 0;  // recoil gain
    engine::Vec2 Power;
    int ShootNumber = 0;
    int ReloadTime = 0;
    float maniment = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Asset<engine::AudioClip> PowerAbility;
    engine::Asset<engine::AudioClip> PowerAbilityBigShot;

    static constexpr int kShotInterval = 55;
    static constexpr int kReload = 110;
    static constexpr int kBurst = 3;  // a shot count above this starts the reload
    static constexpr int kCooldown = 220;
    static constexpr float kShotDamage = 0.173f;

    static void describe(engine::Fields<Sniper>& f);
    void awake() override;
    void fixedUpdate() override;

private:
    void regularFire();
    void bigShot();
    void recoil(float gain);
};

}  // namespace game
