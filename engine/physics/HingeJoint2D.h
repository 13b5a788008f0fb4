#pragma once
#include "engine/physics/AnchoredJoint2D.h"

namespace engine {

// A pin: the bodies turn about the anchor. jointAngle is this body's rotation relative to the
// connected body (or the world), in degrees, zero when the joint was made; limits bound it.
class HingeJoint2D : public AnchoredJoint2D {
public:
    HingeJoint2D() : AnchoredJoint2D(true) {}
    static void describe(Fields<HingeJoint2D>& f);

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D l);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D m);
    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second
    float referenceAngle() const { return referenceAngle_; }

protected:
    b2Joint* create(PhysicsWorld& world, Rigidbody2D& own, b2Body* connected,
                    Rigidbody2D* connectedRb) override;

private:
    void apply();
    void readLimits(JointAngleLimits2D l);
    void readMotor(JointMotor2D m);
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
    float referenceAngle_ = 0;
};

}  // namespace engine
