#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/projectile/DodgeLook.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class HingeJoint2D;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The bow. Holding the stick draws the string with the other arm and looses an arrow from the
// pool every 50 steps; letting go dodges: the archer turns see-through and untouchable for 60
// steps and leaps along the last aim. The string is drawn every frame through the bow's two
// attach points, pulled to the drawing hand while the archer draws.
class Arc : public WeaponController {
public:
    int Cooldown = 0;       // steps until the string can be drawn again (30 after a shot)
    int CooldownUlt = 0;    // steps until the dodge is ready again
    int CoolDownShoot = 0;  // steps since the last arrow
    std::vector<engine::Ref<engine::GameObject>> SuperBullet;  // the arrows
    engine::Vec2 BulletSpeed;  // the arrow's impulse; its y is set from Speed at each shot
    float Speed = 0;
    float dash = 0;                                 // the dodge's impulse on the torso
    engine::Vec2 Power;                             // the last non-zero normalised input
    engine::Ref<engine::SpriteRenderer> gunsprite;  // the dodge's ready indicator
    engine::Ref<engine::GameObject> PlayerParent;   // the archer
    engine::Ref<engine::Rigidbody2D> Corps;         // the archer's torso
    engine::Ref<engine::HingeJoint2D> BrasCorrection;
    engine::Ref<engine::Rigidbody2D> AvantBras2;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::LineRenderer> ArcFil;
    engine::Ref<engine::GameObject> AttachFil1;
    engine::Ref<engine::GameObject> AttachFil2;
    engine::Ref<engine::GameObject> Bras;  // the drawing hand the string follows
    engine::Asset<engine::AudioClip> PowerAbility;
    engine::Asset<engine::AudioClip> PowerAbilityUltime;

    static constexpr int kShootEvery = 50;
    static constexpr int kDrawSound = 35;
    static constexpr int kAfterShot = 30;
    static constexpr int kDodgeCooldown = 200;
    static constexpr int kDodgeEnds = 140;
    static constexpr int kFreeBowBelow = 190;
    static constexpr float kArrowLead = 0.5f;
    static constexpr float kArrowBoost = 1.23f;
    static constexpr float kStringDepth = -2;

    static void describe(engine::Fields<Arc>& f);
    void awake() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;

    bool dodging() const { return look_.applied(); }

private:
    void draw(engine::Vec2 input);
    void shoot();
    void dodge();
    engine::Rigidbody2D* limb(const char* name) const;

    engine::Vec2 input_;  // this step's raw input, for the string
    DodgeLook look_;
};

}  // namespace game
