// Transforms to bodies before the step (teleports and rebuilt shapes, only for what moved) and
// bodies to transforms after it (the write-back).
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
struct WakeQuery : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
        return true;
    }
};
}  // namespace

void PhysicsWorld::wake(b2Body* host) {
    // Box2D leaves sleeping bodies alone when a shape moves or grows into them; Box2D only
    // updates contacts of awake bodies, so wake the host, or for a static one what it now covers.
    if (host->GetType() != b2_staticBody) {
        host->SetAwake(true);
        return;
    }
    WakeQuery q;
    for (b2Fixture* f = host->GetFixtureList(); f; f = f->GetNext()) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, host->GetTransform(), i);
            world_->QueryAABB(&q, box);
        }
    }
}

void PhysicsWorld::flushNewContacts() {
    if (!newContacts_) return;
    newContacts_ = false;
    // Box2D only looks for new pairs at the start of a step after a fixture was created; a
    // throw-away fixture on a disabled body asks for that after teleports and re-filtering, so
    // new touches show in this step instead of the next.
    b2CircleShape s;
    s.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &s;
    fd.density = 0;
    scratch_->DestroyFixture(scratch_->CreateFixture(&fd));
}

void PhysicsWorld::syncTransforms() {
    if (inStep_) return;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyState& s = *bodies_[i];
        b2Body* b = s.rb->body();
        if (b && b->IsEnabled()) syncBody(s);
    }
    for (size_t i = 0; i < watched_.size(); ++i) syncCollider(*watched_[i]);
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint2D& j = *joints_[i];
        if (j.simulated() && j.connectedChanged()) j.rebuild();
    }
}

void PhysicsWorld::syncBody(BodyState& s) {
    Rigidbody2D& rb = *s.rb;
    const Transform& t = rb.transform();
    const uint64_t stamp = t.changeStamp();
    if (stamp == s.stamp) return;
    s.stamp = stamp;
    const Vec2 p = t.position().xy();
    const float degrees = t.rotation();
    // The pose the body gave the transform, written back unchanged, is no move (degrees and
    // radians do not convert back exactly).
    const bool same = s.written && p == s.writtenPos && degrees == s.writtenDegrees;
    const float angle = same ? s.writtenAngle : degrees * kDeg2Rad;
    if (physics_limits::placeable(p, angle)) {
        b2Body* b = rb.body();
        if (!same && (b->GetPosition() != toB2(p) || b->GetAngle() != angle)) {
            b->SetTransform(toB2(p), angle);
            ++counts_.teleports;
            wake(b);
            newContacts_ = true;
        }
        s.frozenPos = p;
        s.writtenPos = p;
        s.writtenAngle = angle;
        s.writtenDegrees = degrees;
        s.written = true;
    }
    const Vec3 scale = t.lossyScale();
    if (!(scale == s.shapeScale)) {
        s.shapeScale = scale;
        auto attached = s.colliders;
        for (Collider2D* c : attached) reshapeCollider(*c);
    }
}

void PhysicsWorld::syncCollider(ColliderState& s) {
    if (!s.attachedFlag) return;
    const uint64_t stamp = shapeStamp(s);
    if (stamp == s.stamp) return;
    Collider2D& c = *s.c;
    if (findBody(c) != s.attached) {
        reattachCollider(c);
        return;
    }
    if (s.ownBody) {
        // A collider with a static body of its own: the body follows the object.
        const Transform& t = c.transform();
        const Vec2 p = t.position().xy();
        const float angle = t.rotation() * kDeg2Rad;
        const bool rescaled = !(t.lossyScale() == s.builtScale);
        if (physics_limits::placeable(p, angle) &&
            (s.ownBody->GetPosition() != toB2(p) || s.ownBody->GetAngle() != angle)) {
            s.ownBody->SetTransform(toB2(p), angle);
            ++counts_.teleports;
            wake(s.ownBody);
            newContacts_ = true;
        }
        if (!rescaled) {
            s.stamp = stamp;
            return;
        }
    } else {
        // On a body: only a new frame on it (placement, turn or scale) changes the shapes; a
        // write of the values it already had does not.
        const Transform& t = c.transform();
        if (chainStamp(s) == s.chainStamp && t.localPosition() == s.localPosition &&
            t.localRotation() == s.localRotation && t.localScale() == s.localScale) {
            s.stamp = stamp;
            return;
        }
        Vec2 origin;
        float rotation;
        Vec3 scale;
        hostFrame(s, origin, rotation, scale);
        if (origin == s.builtOrigin && rotation == s.builtRotation && scale == s.builtScale) {
            s.stamp = stamp;
            return;
        }
    }
    reshapeCollider(c);
}

void PhysicsWorld::writePose(BodyState& s) {
    b2Body* b = s.rb->body();
    const b2Vec2 p = b->GetPosition();
    const float a = b->GetAngle();
    Transform& t = s.rb->transform();
    if (!t.parent()) {
        t.setLocalPosition({p.x, p.y, t.localPosition().z});
        t.setLocalRotation(a * kRad2Deg);
    } else {
        // Only x and y come from the body: the local depth stays as it is.
        const Vec2 local = t.parent()->inverseTransformPoint(fromB2(p));
        t.setLocalPosition({local.x, local.y, t.localPosition().z});
        t.setRotation(a * kRad2Deg);
    }
    s.writtenPos = fromB2(p);
    s.writtenAngle = a;
    s.writtenDegrees = t.rotation();
    s.written = true;
}

void PhysicsWorld::writeBack() {
    // Parents come before children in bodies_, so a child body sees its parent's new pose when
    // its turn comes and puts itself back where its own body is.
    for (auto& sp : bodies_) {
        BodyState& s = *sp;
        s.pendingForce = {};
        s.pendingTorque = 0;
        b2Body* b = s.rb->body();
        if (!b || !b->IsEnabled()) continue;
        const Transform& t = s.rb->transform();
        const bool moved = !s.written || fromB2(b->GetPosition()) != s.writtenPos ||
                           b->GetAngle() != s.writtenAngle;
        if (b->GetType() != b2_staticBody && (moved || t.changeStamp() != s.stamp)) writePose(s);
        s.stamp = t.changeStamp();
    }
}

}  // namespace engine
