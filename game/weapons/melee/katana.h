#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The katana: it leans toward the stick; on release its blade bursts into flame and the
// steering grows tenfold until the flame dies, so the blade whips round at the stick's will.
class katana : public WeaponController {
public:
    int Cooldown = 0;
    int FireCooldown = 0;  // steps left of the flame
    float maniment = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::GameObject> fire;
    engine::Ref<engine::SpriteRenderer> symboleUlt;
    engine::Asset<engine::AudioClip> PowerAbility;

    static constexpr int kCooldown = 375;
    static constexpr int kFireSteps = 150;
    static constexpr float kFireGain = 10;

    static void describe(engine::Fields<katana>& f);
    void awake() override;
    void fixedUpdate() override;

private:
    void ignite(engine::Vec2 aim);
    void setIndicator(engine::Color c);
};

}  // namespace game
