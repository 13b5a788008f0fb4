#pragma once
#include "engine/physics/AnchoredJoint2D.h"

namespace engine {

// A weld: holds the bodies at their pose relative to each other when it was made; rigid with
// frequency 0, a spring otherwise.
class FixedJoint2D : public AnchoredJoint2D {
public:
    FixedJoint2D() : AnchoredJoint2D(true) {}
    static void describe(Fields<FixedJoint2D>& f);

    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float d);
    float frequency() const { return frequency_; }
    void setFrequency(float f);
    float referenceAngle() const { return referenceAngle_; }

protected:
    b2Joint* create(PhysicsWorld& world, Rigidbody2D& own, b2Body* connected,
                    Rigidbody2D* connectedRb) override;

private:
    void readDampingRatio(float d);
    void readFrequency(float f);
    float dampingRatio_ = 0;
    float frequency_ = 0;
    float referenceAngle_ = 0;
};

}  // namespace engine
