#pragma once
#include "engine/physics/AnchoredJoint2D.h"

namespace engine {

// A wheel: sits on the chassis body with the wheel as connectedBody. The wheel turns freely
// about the anchor (or under the motor) and rides a spring along the suspension angle.
class WheelJoint2D : public AnchoredJoint2D {
public:
    WheelJoint2D() : AnchoredJoint2D(true) {}
    static void describe(Fields<WheelJoint2D>& f);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D m);
    JointSuspension2D suspension() const { return suspension_; }
    void setSuspension(JointSuspension2D s);
    float jointSpeed() const;        // the wheel's turning speed relative to the chassis, deg/s
    float jointTranslation() const;  // along the suspension, m

protected:
    b2Joint* create(PhysicsWorld& world, Rigidbody2D& own, b2Body* connected,
                    Rigidbody2D* connectedRb) override;

private:
    void apply();
    void readMotor(JointMotor2D m);
    void readSuspension(JointSuspension2D s);
    bool useMotor_ = false;
    JointMotor2D motor_;
    JointSuspension2D suspension_;
};

}  // namespace engine
