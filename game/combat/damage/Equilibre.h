#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

// Keeps a torso part upright: every step it turns the body back toward upright, harder the
// further it leans. A hit sets `stun`, and the torso reels freely until the stun wears off.
class Equilibre : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rb2D;
    float revSpeed = 0;
    float stun = 0;
    engine::Ref<engine::Rigidbody2D> rg;
    engine::Vec2 jump;
    float Epel = 0;
    engine::Ref<Equilibre> equil;
    float rot = 0;

    // Turning speed per unit of lean (the z part of the rotation's quaternion), degrees/s.
    static constexpr float kUprightGain = -5000;

    static void describe(engine::Fields<Equilibre>& f);
    void awake() override;
    void fixedUpdate() override;

    // The z part of the quaternion of a rotation about z, taken the short way round: a body that
    // spun a whole turn is set upright by the nearest way, not unwound.
    static float leanOf(float degrees);
};

}  // namespace game
