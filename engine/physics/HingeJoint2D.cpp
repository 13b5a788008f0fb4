#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void HingeJoint2D::describe(Fields<HingeJoint2D>& f) {
    f.base<AnchoredJoint2D>()
        .property("useLimits", &HingeJoint2D::useLimits, &HingeJoint2D::setUseLimits)
        .property("limits", &HingeJoint2D::limits, &HingeJoint2D::readLimits)
        .property("useMotor", &HingeJoint2D::useMotor, &HingeJoint2D::setUseMotor)
        .property("motor", &HingeJoint2D::motor, &HingeJoint2D::readMotor)
        .readOnly("jointAngle", &HingeJoint2D::jointAngle)
        .readOnly("jointSpeed", &HingeJoint2D::jointSpeed);
}

b2Joint* HingeJoint2D::create(PhysicsWorld& world, Rigidbody2D& own, b2Body* connected,
                              Rigidbody2D* connectedRb) {
    b2RevoluteJointDef def;
    fillAngularDef(def, own, connected, connectedRb);
    referenceAngle_ = def.referenceAngle * kRad2Deg;
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = std::max(0.0f, motor_.maxMotorTorque);
    return world.createJoint(def);
}

void HingeJoint2D::apply() {
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    if (!j) return;
    j->EnableLimit(useLimits_);
    j->SetLimits(std::min(limits_.min, limits_.max) * kDeg2Rad,
                 std::max(limits_.min, limits_.max) * kDeg2Rad);
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(std::max(0.0f, motor_.maxMotorTorque));
}

void HingeJoint2D::readLimits(JointAngleLimits2D l) {
    physics_limits::requireLimits(l);
    setLimits(l);
}

void HingeJoint2D::readMotor(JointMotor2D m) {
    physics_limits::requireMotor(m);
    setMotor(m);
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    apply();
}

void HingeJoint2D::setLimits(JointAngleLimits2D l) {
    if (!physics_limits::usable(l.min, "HingeJoint2D", "limit") ||
        !physics_limits::usable(l.max, "HingeJoint2D", "limit"))
        return;
    // An inverted range is read the right way round when applied.
    limits_ = physics_limits::clampLogged(l, "HingeJoint2D");
    apply();
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    apply();
}

void HingeJoint2D::setMotor(JointMotor2D m) {
    if (!physics_limits::usable(m.motorSpeed, "HingeJoint2D", "motor speed") ||
        !physics_limits::usable(m.maxMotorTorque, "HingeJoint2D", "motor torque"))
        return;
    motor_ = physics_limits::clampLogged(m, "HingeJoint2D");
    apply();
}

float HingeJoint2D::jointAngle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg : 0.0f;
}

}  // namespace engine
