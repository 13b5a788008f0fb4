#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The scythe: it leans toward the stick; on release it casts a wide reaping field that rides
// with the blade and shrinks, and its wielder turns ghostly and untouchable for 50 steps.
class Faux : public WeaponController {
public:
    int Cooldown = 0;
    float maniment = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::GameObject> ObjectEnvoi;  // the reaping field
    engine::Ref<engine::CircleCollider2D> ObjectEnvoiTaille;
    engine::Ref<engine::GameObject> PlayerParent;  // the wielder
    engine::Ref<engine::SpriteRenderer> symboleUlt;
    engine::Asset<engine::AudioClip> PowerAbility;

    static constexpr int kCooldown = 370;
    static constexpr int kFieldUntil = 270;  // the field rides and shrinks while Cooldown > this
    static constexpr int kVisibleAt = 320;   // the wielder is solid again
    static constexpr float kFieldRadius = 15;
    static constexpr float kShrinkPerStep = 0.16f;
    static constexpr float kGhostAlpha = 0.35f;

    static void describe(engine::Fields<Faux>& f);
    void awake() override;
    void fixedUpdate() override;

private:
    void reap();
    void ghost(float alpha, int layer);
    void setIndicator(engine::Color c);
};

}  // namespace game
