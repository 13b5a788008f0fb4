#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/projectile/DodgeLook.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class Collider2D;
}  // namespace engine

namespace game {

// The shuriken. Three releases throw the star `Montagne` along the aim, one every 50 steps;
// the fourth is the fire dash: the thrower bursts into flame, turns see-through and
// untouchable, and is flung along the aim with a far stronger steering force for 117 steps.
class Shuriken : public WeaponController {
public:
    int Cooldown = 0;
    int NumberShuriken = 0;  // throws since the last fire dash
    int FireCooldown = 0;    // steps left in the fire dash (it ends at 3)
    float maniment = 0;
    engine::Vec2 Power;                                 // the last non-zero normalised input
    engine::Ref<engine::GameObject> Montagne;           // the thrown star
    engine::Ref<engine::GameObject> Symbole;            // shown while a throw is ready
    engine::Ref<engine::GameObject> FireCooldownIndic;  // shown while the fire dash is ready
    engine::Ref<engine::GameObject> fire;
    engine::Ref<engine::GameObject> PlayerParent;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Collider2D> Collider;
    engine::Asset<engine::AudioClip> PowerAbility;
    engine::Asset<engine::AudioClip> PowerAbilityUltime;

    static constexpr int kThrowCooldown = 50;
    static constexpr int kThrowsBeforeDash = 3;
    static constexpr int kDashCooldown = 125;
    static constexpr int kDashSteps = 120;
    static constexpr int kDashEndsAt = 3;
    static constexpr float kDashSteer = 20;
    static constexpr float kThrowImpulse = 21;
    static constexpr float kDashImpulse = 50;
    static constexpr float kSpinRange = 200;

    static void describe(engine::Fields<Shuriken>& f);
    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

    bool dashing() const { return look_.applied(); }

private:
    void throwStar();
    void fireDash();
    void endDash();

    DodgeLook look_;
};

}  // namespace game
