#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void FixedJoint2D::describe(Fields<FixedJoint2D>& f) {
    f.base<AnchoredJoint2D>()
        .property("dampingRatio", &FixedJoint2D::dampingRatio, &FixedJoint2D::readDampingRatio)
        .property("frequency", &FixedJoint2D::frequency, &FixedJoint2D::readFrequency);
}

b2Joint* FixedJoint2D::create(PhysicsWorld& world, Rigidbody2D& own, b2Body* connected,
                              Rigidbody2D* connectedRb) {
    b2WeldJointDef def;
    fillAngularDef(def, own, connected, connectedRb);
    referenceAngle_ = def.referenceAngle * kRad2Deg;
    if (frequency_ > 0) {
        b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, def.bodyA,
                           def.bodyB);
    }
    return world.createJoint(def);
}

void FixedJoint2D::readDampingRatio(float d) {
    physics_limits::requireAtLeast(d, 0, physics_limits::kMaxFactor, "a damping ratio");
    setDampingRatio(d);
}

void FixedJoint2D::readFrequency(float f) {
    physics_limits::requireAtLeast(f, 0, physics_limits::kMaxFactor, "a frequency");
    setFrequency(f);
}

void FixedJoint2D::setDampingRatio(float d) {
    if (!physics_limits::usable(d, "FixedJoint2D", "damping ratio") || d == dampingRatio_) return;
    dampingRatio_ = std::max(0.0f, physics_limits::clampLogged(d, 0, physics_limits::kMaxFactor,
                                                               "FixedJoint2D", "damping ratio"));
    if (joint_) rebuild();
}

void FixedJoint2D::setFrequency(float f) {
    if (!physics_limits::usable(f, "FixedJoint2D", "frequency") || f == frequency_) return;
    frequency_ = std::max(0.0f, physics_limits::clampLogged(f, 0, physics_limits::kMaxFactor,
                                                            "FixedJoint2D", "frequency"));
    if (joint_) rebuild();
}

}  // namespace engine
