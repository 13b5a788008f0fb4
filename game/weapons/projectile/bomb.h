#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The bomb thrower: letting go of the stick throws the first bomb of the pool `SuperBullet`
// along the last aim, spinning, and leans the thrower after it; then a 90-step cool-down. The
// weapon's own sprite is its ready indicator: black when ready, white while cooling down.
class bomb : public WeaponController {
public:
    std::vector<engine::Ref<engine::GameObject>> SuperBullet;  // the bombs
    engine::Vec2 BulletSpeed;  // kept with the gun family's fields; a throw uses Speed
    float Speed = 0;           // the throw's impulse; the spin is twice this
    int CoolDownShoot = 0;
    int Cooldown = 0;
    engine::Ref<engine::SpriteRenderer> gunsprite;
    float speed = 0;      // recoil gain
    engine::Vec2 Power;   // the last non-zero normalised input
    int ShootNumber = 0;  // kept with the gun family's fields; not read
    int ReloadTime = 0;   // kept with the gun family's fields; not read
    float maniment = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Asset<engine::AudioClip> PowerAbility;

    static constexpr int kCooldown = 90;
    static constexpr float kSpin = 2;

    static void describe(engine::Fields<bomb>& f);
    void awake() override;
    void fixedUpdate() override;

private:
    void throwBomb();
};

}  // namespace game
