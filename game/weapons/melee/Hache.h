#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The axe: the arm leans toward the stick; on release the fighter leaps (steered sideways by
// the stick), then slams down with the axe, and the first ground touch of the slam raises one
// shock wave `Montagne`. During the attack the axe is on its side's special layer and the
// torso does not turn.
class Hache : public WeaponController {
public:
    int Cooldown = 0;
    float maniment = 0;
    bool Impact = false;  // the shock wave of this attack has been raised
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Rigidbody2D> Bras;   // the arm the steering force pulls
    engine::Ref<engine::Rigidbody2D> Corps;  // the torso that leaps and slams
    engine::Ref<engine::GameObject> Montagne;
    engine::Ref<engine::SpriteRenderer> symboleUlt;
    engine::Ref<engine::SpriteRenderer> symboleUlt2;
    engine::Ref<engine::SpriteRenderer> symboleUlt3;
    engine::Asset<engine::AudioClip> PowerAbility;

    static constexpr int kCooldown = 270;
    static constexpr int kLeapFrom = 251;  // the leap while Cooldown >= this: 20 steps
    static constexpr int kSlamFrom = 249;  // the slam while Cooldown is in [211, 249]: 39 steps
    static constexpr int kSlamTo = 211;
    static constexpr int kImpactFrom = 244;  // a ground touch raises the wave below this
    static constexpr int kRecovered = 150;   // the layer and the torso's rotation come back

    static void describe(engine::Fields<Hache>& f);
    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider2D& other) override { touched(other); }
    void onTriggerStay(engine::Collider2D& other) override { touched(other); }

protected:
    void fire(engine::Vec2 aim) override;

private:
    void touched(engine::Collider2D& other);
    void setIndicators(engine::Color c);
};

}  // namespace game
