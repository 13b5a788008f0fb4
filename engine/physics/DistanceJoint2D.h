#pragma once
#include "engine/physics/AnchoredJoint2D.h"

namespace engine {

// Keeps the anchors at a distance (a rod), or at most at it (a rope, with maxDistanceOnly).
// With autoConfigureDistance the distance is the one between the anchors when the joint is made.
class DistanceJoint2D : public AnchoredJoint2D {
public:
    DistanceJoint2D() : AnchoredJoint2D(false) {}
    static void describe(Fields<DistanceJoint2D>& f);

    float distance() const { return distance_; }
    void setDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void setAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool on);

protected:
    b2Joint* create(PhysicsWorld& world, Rigidbody2D& own, b2Body* connected,
                    Rigidbody2D* connectedRb) override;

private:
    void readDistance(float d);
    void apply();
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
