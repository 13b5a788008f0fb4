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

// The saw: a spinning blade on an arm that leans toward the stick. On release the blade
// stretches to five times its length along the arm, and shrinks back 85 steps later.
class SCi : public WeaponController {
public:
    int Cooldown = 0;
    float maniment = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Rigidbody2D> Bras;  // the arm the steering force pulls
    engine::Ref<engine::SpriteRenderer> symboleUlt;
    engine::Asset<engine::AudioClip> PowerAbility;

    static constexpr int kCooldown = 220;
    static constexpr int kShrinkAt = 135;
    static constexpr float kStretch = 5;

    static void describe(engine::Fields<SCi>& f);
    void awake() override;
    void fixedUpdate() override;

private:
    void stretch();
    void scaleParts(float factor);
    void setIndicator(engine::Color c);

    // The parts this attack stretched, so the shrink undoes exactly what was done even if a
    // part was added or removed in between.
    std::vector<engine::Ref<engine::GameObject>> stretched_;
};

}  // namespace game
