#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void DistanceJoint2D::describe(Fields<DistanceJoint2D>& f) {
    f.base<AnchoredJoint2D>()
        .property("distance", &DistanceJoint2D::distance, &DistanceJoint2D::readDistance)
        .property("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance,
                  &DistanceJoint2D::setAutoConfigureDistance)
        .property("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly,
                  &DistanceJoint2D::setMaxDistanceOnly);
}

void DistanceJoint2D::readDistance(float d) {
    physics_limits::requireAtLeast(d, 0, physics_limits::kMaxLength, "a distance");
    setDistance(d);
}

b2Joint* DistanceJoint2D::create(PhysicsWorld& world, Rigidbody2D& own, b2Body* connected,
                                 Rigidbody2D* connectedRb) {
    Vec2 ownWorld, connectedWorld;
    worldAnchors(own, connectedRb, ownWorld, connectedWorld);
    if (autoDistance_) distance_ = Vec2::distance(ownWorld, connectedWorld);
    b2DistanceJointDef def;
    def.bodyA = own.body();
    def.bodyB = connected;
    def.collideConnected = enableCollision();
    def.localAnchorA = localIn(&own, ownWorld);
    def.localAnchorB = localIn(connectedRb, connectedWorld);
    def.length = std::max(distance_, b2_linearSlop);
    def.minLength = maxDistanceOnly_ ? b2_linearSlop : def.length;
    def.maxLength = def.length;
    return world.createJoint(def);
}

void DistanceJoint2D::apply() {
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    if (!j) return;
    const float len = std::max(distance_, b2_linearSlop);
    j->SetLength(len);
    // Box2D clamps each bound against the other: open the range first, then close it.
    j->SetMinLength(b2_linearSlop);
    j->SetMaxLength(len);
    j->SetMinLength(maxDistanceOnly_ ? b2_linearSlop : len);
}

void DistanceJoint2D::setDistance(float d) {
    if (!physics_limits::usable(d, "DistanceJoint2D", "distance")) return;
    distance_ = std::max(0.0f, physics_limits::clampLogged(d, 0, physics_limits::kMaxLength,
                                                           "DistanceJoint2D", "distance"));
    apply();
}

void DistanceJoint2D::setAutoConfigureDistance(bool on) {
    autoDistance_ = on;
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    apply();
}

}  // namespace engine
