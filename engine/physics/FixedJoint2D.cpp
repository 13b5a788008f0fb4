#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void FixedJoint2D::describe(Fields<FixedJoint2D>& f) {
    f.base<AnchoredJoint2D>()
        .property("dampingRatio", &FixedJoint2D::dampingRatio, &FixedJoint2D::setDampingRatio)
        .property("frequency", &FixedJoint2D::frequency, &FixedJoint2D::setFrequency);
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

void FixedJoint2D::setDampingRatio(float d) {
    if (!finite(d) || d == dampingRatio_) return;
    dampingRatio_ = std::max(0.0f, d);
    if (joint_) rebuild();
}

void FixedJoint2D::setFrequency(float f) {
    if (!finite(f) || f == frequency_) return;
    frequency_ = std::max(0.0f, f);
    if (joint_) rebuild();
}

}  // namespace engine
