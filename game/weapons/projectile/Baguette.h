#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/projectile/ProjectileShot.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class LineRenderer;
}

namespace game {

// The sceptre: each release casts the spell it has drawn, then draws the next one at random. A
// bolt flies straight ahead, a crate shield is thrown out tilted at 45 degrees, a teleport
// carrier flies off and brings the caster to where it is 33 steps later. The trail shows the
// spell waiting (red bolt, green crate, magenta teleport) and turns white while it recharges.
class Baguette : public WeaponController {
public:
    ProjectileShot::Pool arrow;          // the bolts
    ProjectileShot::Pool caisse;         // the crates
    ProjectileShot::Pool Teleportation;  // the teleport carriers
    int Cooldown = 0;
    int StatePower = 0;  // the next spell: 0 bolt, 1 crate, 2 teleport
    float speed = 0;     // the cast impulse (negative: along the sceptre's tip)
    float maniment = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::LineRenderer> trail;
    engine::Asset<engine::AudioClip> PowerAbilityAttack;
    engine::Asset<engine::AudioClip> PowerAbilityShield;
    engine::Asset<engine::AudioClip> PowerAbilityTeleport;

    static constexpr int kCooldown = 100;
    static constexpr int kSpells = 3;
    static constexpr float kCrateTurn = 45;
    static constexpr float kCrateShift = -1;
    static constexpr float kCrateBoost = 2;
    static constexpr float kTeleportSlowdown = 1.5f;

    static void describe(engine::Fields<Baguette>& f);
    void awake() override;
    void fixedUpdate() override;

private:
    void cast();
    void paintTrail();
    void drawSpell();
};

}  // namespace game
