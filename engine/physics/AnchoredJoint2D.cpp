#include "engine/physics/AnchoredJoint2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsLimits.h"

namespace engine {

void AnchoredJoint2D::describe(Fields<AnchoredJoint2D>& f) {
    f.base<Joint2D>()
        .property("anchor", &AnchoredJoint2D::anchor, &AnchoredJoint2D::readAnchor)
        .property("connectedAnchor", &AnchoredJoint2D::connectedAnchor,
                  &AnchoredJoint2D::readConnectedAnchor)
        .property("autoConfigureConnectedAnchor", &AnchoredJoint2D::autoConfigureConnectedAnchor,
                  &AnchoredJoint2D::setAutoConfigureConnectedAnchor);
}

void AnchoredJoint2D::readAnchor(Vec2 a) {
    physics_limits::requireFinite(a, physics_limits::kMaxLength, "an anchor");
    setAnchor(a);
}

void AnchoredJoint2D::readConnectedAnchor(Vec2 a) {
    // A connected anchor on the world is a world point.
    physics_limits::requireFinite(a, physics_limits::kMaxCoordinate, "an anchor");
    setConnectedAnchor(a);
}

void AnchoredJoint2D::setAnchor(Vec2 a) {
    if (!physics_limits::usable(a, typeName(), "anchor")) return;
    a = physics_limits::clampLogged(a, physics_limits::kMaxLength, typeName(), "anchor");
    if (a == anchor_) return;
    anchor_ = a;
    if (joint_) rebuild();
}

void AnchoredJoint2D::setConnectedAnchor(Vec2 a) {
    if (!physics_limits::usable(a, typeName(), "connected anchor")) return;
    a = physics_limits::clampLogged(a, physics_limits::kMaxCoordinate, typeName(),
                                    "connected anchor");
    if (a == connectedAnchor_) return;
    connectedAnchor_ = a;
    if (joint_ && !autoConfigure_) rebuild();
}

void AnchoredJoint2D::setAutoConfigureConnectedAnchor(bool on) {
    if (on == autoConfigure_) return;
    autoConfigure_ = on;
    if (joint_ && on) rebuild();
}

void AnchoredJoint2D::worldAnchors(Rigidbody2D& own, Rigidbody2D* connectedRb, Vec2& ownWorld,
                                   Vec2& connectedWorld) {
    ownWorld = own.transform().transformPoint(anchor_);
    if (autoConfigure_) {
        connectedAnchor_ =
            connectedRb ? connectedRb->transform().inverseTransformPoint(ownWorld) : ownWorld;
    }
    connectedWorld =
        connectedRb ? connectedRb->transform().transformPoint(connectedAnchor_) : connectedAnchor_;
}

b2Vec2 AnchoredJoint2D::localIn(const Rigidbody2D* rb, Vec2 world) {
    if (!rb) return toB2(world);
    const Transform& t = rb->transform();
    return toB2(rotateDeg(world - t.position().xy(), -t.rotation()));
}

float AnchoredJoint2D::angleOf(const Rigidbody2D* rb) {
    return rb ? rb->transform().rotation() * kDeg2Rad : 0.0f;
}

}  // namespace engine
