#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void WheelJoint2D::describe(Fields<WheelJoint2D>& f) {
    f.base<AnchoredJoint2D>()
        .property("useMotor", &WheelJoint2D::useMotor, &WheelJoint2D::setUseMotor)
        .property("motor", &WheelJoint2D::motor, &WheelJoint2D::readMotor)
        .property("suspension", &WheelJoint2D::suspension, &WheelJoint2D::readSuspension)
        .readOnly("jointSpeed", &WheelJoint2D::jointSpeed)
        .readOnly("jointTranslation", &WheelJoint2D::jointTranslation);
}

b2Joint* WheelJoint2D::create(PhysicsWorld& world, Rigidbody2D& own, b2Body* connected,
                              Rigidbody2D* connectedRb) {
    Vec2 ownWorld, connectedWorld;
    worldAnchors(own, connectedRb, ownWorld, connectedWorld);
    // Box2D keeps the suspension axis in body A's frame: A is this (chassis) body.
    b2WheelJointDef def;
    def.bodyA = own.body();
    def.bodyB = connected;
    def.collideConnected = enableCollision();
    def.localAnchorA = localIn(&own, ownWorld);
    def.localAnchorB = localIn(connectedRb, connectedWorld);
    const Vec2 axis = rotateDeg({1, 0}, suspension_.angle - own.transform().rotation());
    def.localAxisA = toB2(axis);
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    if (suspension_.frequency > 0) {
        b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency,
                          std::max(0.0f, suspension_.dampingRatio), def.bodyA, def.bodyB);
    } else {
        // No spring: the wheel is held at its place on the axis.
        def.enableLimit = true;
        def.lowerTranslation = def.upperTranslation = 0;
    }
    return world.createJoint(def);
}

void WheelJoint2D::apply() {
    auto* j = static_cast<b2WheelJoint*>(joint_);
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(std::max(0.0f, motor_.maxMotorTorque));
}

void WheelJoint2D::readMotor(JointMotor2D m) {
    physics_limits::requireMotor(m);
    setMotor(m);
}

void WheelJoint2D::readSuspension(JointSuspension2D s) {
    physics_limits::requireSuspension(s);
    setSuspension(s);
}

void WheelJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    apply();
}

void WheelJoint2D::setMotor(JointMotor2D m) {
    if (!physics_limits::usable(m.motorSpeed, "WheelJoint2D", "motor speed") ||
        !physics_limits::usable(m.maxMotorTorque, "WheelJoint2D", "motor torque"))
        return;
    motor_ = physics_limits::clampLogged(m, "WheelJoint2D");
    apply();
}

void WheelJoint2D::setSuspension(JointSuspension2D s) {
    if (!physics_limits::usable(s.angle, "WheelJoint2D", "suspension angle") ||
        !physics_limits::usable(s.frequency, "WheelJoint2D", "suspension frequency") ||
        !physics_limits::usable(s.dampingRatio, "WheelJoint2D", "suspension damping"))
        return;
    s = physics_limits::clampLogged(s, "WheelJoint2D");
    if (s == suspension_) return;
    suspension_ = s;
    if (joint_) rebuild();
}

float WheelJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointTranslation() : 0.0f;
}

}  // namespace engine
