#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Encre;

// The paint brush. It leans toward the stick; released, it throws its ink blob (`Encre`), which
// links the brush to the first fighter part it hits, hardens into a steel bar on a wall, or
// sets as a coloured bar that squares itself when it meets nothing in flight.
class Pinceau : public WeaponController {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    float speed = 0;  // steering force gain
    engine::Vec2 YoyoMoove;
    engine::Vec2 YoyoPower;  // the throw direction, held while the cool-down is young
    int Cooldown = 0;
    engine::Ref<engine::GameObject> Encre;  // the side's ink blob (pool)
    engine::Ref<engine::LineRenderer> trail;
    engine::Ref<engine::SpriteRenderer> ImageIsReady;
    engine::Asset<engine::AudioClip> PowerAbility;

    static constexpr int kCooldown = 225;
    // The throw direction follows the stick only once this much of the cool-down has run.
    static constexpr int kAimFrozenAbove = 150;
    static constexpr float kThrowImpulse = 140;
    static constexpr float kThrowVolume = 0.5f;
    static constexpr engine::Color kReadyBlue{0, 1, 1, 1};
    static constexpr engine::Color kReadyRed{1, 1, 0, 1};
    static constexpr engine::Color kCooling{0, 0, 0, 0};

    static void describe(engine::Fields<Pinceau>& f);
    void awake() override;
    void fixedUpdate() override;

    // The wielder's controller, whose direction pulls a linked body.
    PlayerDirection* wielder() const { return wielder_.get(); }

private:
    void paintReady(bool ready);
    void throwInk();
    engine::Ref<PlayerDirection> wielder_;
};

}  // namespace game
