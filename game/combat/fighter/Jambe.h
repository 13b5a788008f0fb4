#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class PlayerDirection;

// A leg that walks: each step it swings its thigh one way or the other (state 1 or 2); the two
// legs keep opposite states, and while the fighter travels a leg that has swung far forward
// while the other swung far back turns round. The knee bends toward the direction of travel.
//
// The leg rules measure a hinge's angle the way round that makes a thigh swinging forward in
// state 1 read positive: the parent's turn relative to the limb. Our hinges measure the limb's
// turn relative to its parent, so the leg reads and writes them negated (legAngle, setKnee).
class Jambe : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> jambe1;  // this leg (its hinge is the hip)
    engine::Ref<engine::GameObject> jambe2;  // the other leg
    engine::Ref<engine::Rigidbody2D> rb;     // the body swung
    engine::Ref<Jambe> autrejambe;
    float anglejambe = 0;
    float MaxSpeed = 0;
    float direction = 0;
    float POWER = 0;
    int state = 1;
    int time = 0;
    engine::Ref<engine::GameObject> DirectionBras;  // carries the fighter's PlayerDirection
    engine::Ref<PlayerDirection> BrasMove;
    float revSpeed = 0;
    bool droitier = true;
    engine::Ref<engine::GameObject> pied;  // the part whose hinge is the knee
    engine::Vec2 WeaponMoove;              // written by weapons that carry the fighter along

    static constexpr float kWalking = 0.4f;
    static constexpr float kSwing = 45;

    static void describe(engine::Fields<Jambe>& f);
    void awake() override;
    void fixedUpdate() override;

    // A hinge's angle as the leg rules count it, and limits given the same way.
    static float legAngle(const engine::HingeJoint2D& h);
    static void setLegLimits(engine::HingeJoint2D& h, float min, float max);

private:
    engine::HingeJoint2D* hip() const;
    engine::HingeJoint2D* knee() const;
};

}  // namespace game
