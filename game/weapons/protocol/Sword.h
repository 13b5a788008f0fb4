#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Jambe;

// The sword: on release it thrusts its blade along the last stick direction on a gas gauge
// (-3.4 full, 0 empty) that the thrust spends and a timer refills, and the fighter's legs walk
// with the thrust. The gauge is a line whose second point sits at (0, Propulsion); the flame
// `Gaz` shows while the gas burns. The hammer is the same weapon with a spinning head.
class Sword : public WeaponController {
public:
    engine::Vec2 Powerhit;  // the thrust vector: the last input x 2
    int RecupHit = 0;       // steps left in the thrust window
    engine::Ref<engine::Rigidbody2D> rbSword;
    float speed2 = 0;
    float Propulsion = 0;
    float PropulsionPower = 0;  // kept for the scenes that set it; not read
    engine::Color Base;         // the gauge line's colour when ready
    bool zeroAtteintGaz = false;
    bool playerPress = false;  // kept for the scenes that set it; not read
    engine::Ref<engine::GameObject> Gaz;
    engine::Ref<engine::LineRenderer> SwordCharge;
    engine::Ref<Jambe> Jambecode1;
    engine::Ref<Jambe> Jambecode2;
    engine::Ref<engine::GameObject> Jambe1;
    engine::Ref<engine::GameObject> Jambe2;
    engine::Asset<engine::AudioClip> PowerAbility;

    static constexpr float kGaugeFull = -3.4f;
    static constexpr float kRefillStep = 0.35f;
    static constexpr float kBurnPerStep = 0.07f;
    static constexpr int kThrustSteps = 100;
    static constexpr int kSteeredFrom = 30;  // the stick is ignored while RecupHit >= this
    static constexpr float kRefillFirst = 0.7f;
    static constexpr float kRefillEvery = 0.4f;

    static void describe(engine::Fields<Sword>& f);
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // The timed gauge refill.
    void RechargeGaz();
    bool thrusting() const { return RecupHit > 0; }

protected:
    // After an empty gauge the thrust vector stays zero while Propulsion is above this.
    virtual float refilledEnough() const { return -3.1f; }
    // This step's move of the weapon while the thrust burns.
    virtual void thrustMove();
    // Anything the weapon does outside a thrust (the hammer leans toward the stick).
    virtual void idleMove() {}

    void redrawGauge();
    void setGaugeColour(engine::Color c);
};

}  // namespace game
