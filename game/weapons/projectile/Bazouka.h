#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The rocket launcher. Holding the stick fires rockets from the pool `arrow`, one every 60
// steps, four to a load and then a 130-step reload, each kicking the launcher back. Letting go
// fires the big rocket `SuperBullet` (220-step cool-down) and throws the launcher back along
// the aim; aimed down (a rocket jump) it lifts its wielder for 10 steps instead. The barrel
// points along the launcher's -y: rockets leave along -y and the kick is along +y.
class Bazouka : public WeaponController {
public:
    std::vector<engine::Ref<engine::GameObject>> arrow;  // the regular rockets
    engine::Ref<engine::GameObject> SuperBullet;         // the big rocket
    engine::Vec2 BulletSpeed;  // a rocket's impulse; its y is -SpeedBull at each launch
    float SpeedBull = 0;
    int CoolDownShoot = 0;                          // steps since the last regular rocket
    int Cooldown = 0;                               // steps until the big rocket is ready again
    engine::Ref<engine::SpriteRenderer> gunsprite;  // the big rocket's ready indicator
    float speed = 0;                                // recoil gain
    engine::Vec2 Power;                             // the last non-zero normalised input
    int ShootNumber = 0;                            // rockets since the last reload
    int ReloadTime = 0;
    float maniment = 0;
    float PowerRecul = 20;  // 35 after a rocket jump (aimed down), else 20
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::HingeJoint2D> mainHing;          // the launcher's hinge on the hand
    engine::Ref<engine::GameObject> SuperShootParticle;  // the big rocket's muzzle blast
    engine::Asset<engine::AudioClip> PowerAbility;
    engine::Asset<engine::AudioClip> PowerAbilityBigShot;

    static constexpr int kShotInterval = 60;
    static constexpr int kReload = 130;
    static constexpr int kShotsPerLoad = 4;
    static constexpr float kShotRecoil = 10;
    static constexpr int kCooldown = 220;
    static constexpr int kKickUntil = 215;  // a level shot kicks while Cooldown is above this
    static constexpr int kLiftUntil = 210;  // a rocket jump lifts while Cooldown is above this
    static constexpr int kFreeAt = 170;     // the launcher may turn again
    static constexpr float kLevelRecul = 20;
    static constexpr float kJumpRecul = 35;
    static constexpr float kDownAim = -0.7f;  // Power.y below this is a rocket jump
    static constexpr float kLiftDivisor = 1.7f;
    static constexpr float kRocketScale = 1.3f;
    static constexpr float kSuperImpulseDivisor = 5;

    static void describe(engine::Fields<Bazouka>& f);
    void awake() override;
    void fixedUpdate() override;

private:
    void shoot();
    void superShot();
    void kickBack();
    void launch(engine::GameObject& rocket, engine::Vec2 impulse);
    void recoilMove(engine::Vec2 by);
};

}  // namespace game
