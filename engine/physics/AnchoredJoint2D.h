#pragma once
#include <box2d/b2_math.h>

#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// A joint with an anchor on its own body (local to its object, scale included) and one on the
// connected body (local to that object, or a world point when connected to the world). With
// autoConfigureConnectedAnchor the connected anchor is placed under the anchor each time the
// joint is made, and the field shows where.
class AnchoredJoint2D : public Joint2D {
public:
    static void describe(Fields<AnchoredJoint2D>& f);
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on);

protected:
    explicit AnchoredJoint2D(bool autoConfigure) : autoConfigure_(autoConfigure) {}
    // World anchors, from the objects' transforms (which the bodies follow at the next step).
    void worldAnchors(Rigidbody2D& own, Rigidbody2D* connectedRb, Vec2& ownWorld,
                      Vec2& connectedWorld);
    static b2Vec2 localIn(const Rigidbody2D* rb, Vec2 world);
    static float angleOf(const Rigidbody2D* rb);  // radians; 0 for the world
    // Bodies, anchors and reference angle of a hinge or weld definition. Box2D's body A is the
    // connected one, so the joint angle is this body's turn relative to it.
    template <class Def>
    void fillAngularDef(Def& def, Rigidbody2D& own, b2Body* connected, Rigidbody2D* connectedRb) {
        Vec2 ownWorld, connectedWorld;
        worldAnchors(own, connectedRb, ownWorld, connectedWorld);
        def.bodyA = connected;
        def.bodyB = own.body();
        def.collideConnected = enableCollision();
        def.localAnchorA = localIn(connectedRb, connectedWorld);
        def.localAnchorB = localIn(&own, ownWorld);
        def.referenceAngle = angleOf(&own) - angleOf(connectedRb);
    }

private:
    void readAnchor(Vec2 a);
    void readConnectedAnchor(Vec2 a);
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigure_;
};

}  // namespace engine
