// Point, ray and line queries; they see the transforms as they are now.
#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

bool PhysicsWorld::passes(const Collider2D& c, int layerMask) const {
    if (!queriesHitTriggers && c.isTrigger()) return false;
    return (static_cast<uint32_t>(layerMask) >> (c.layer() & 31)) & 1u;
}

namespace {
struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    std::function<bool(const Collider2D&)> accept;
    Collider2D* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = PhysicsWorld::colliderOf(f);
        if (!c || !accept(*c) || !f->TestPoint(point)) return true;
        // Lowest creation number wins, so the answer does not depend on tree layout.
        if (!best || c->serial() < best->serial()) best = c;
        return true;
    }
};

struct RayQuery : b2RayCastCallback {
    std::function<bool(const Collider2D&)> accept;
    Collider2D* best = nullptr;
    b2Vec2 point, normal;
    float fraction = 2;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        Collider2D* c = PhysicsWorld::colliderOf(f);
        if (!c || !accept(*c)) return -1;
        if (frac < fraction || (frac == fraction && best && c->serial() < best->serial())) {
            best = c;
            point = p;
            normal = n;
            fraction = frac;
        }
        return frac;
    }
};
}  // namespace

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, int layerMask) {
    if (!finite(point)) return nullptr;
    syncTransforms();
    PointQuery q;
    q.point = toB2(point);
    q.accept = [&](const Collider2D& c) { return passes(c, layerMask); };
    b2AABB box;
    box.lowerBound = q.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.point + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&q, box);
    return q.best;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    const Vec2 dir = direction.normalized();
    if (!finite(origin) || !finite(dir) || !(distance >= 0)) return hit;
    distance = std::min(distance, 1e5f);
    if (queriesStartInColliders) {
        if (Collider2D* inside = overlapPoint(origin, layerMask)) {
            hit.collider = inside;
            hit.rigidbody = inside->attachedRigidbody();
            hit.point = origin;
            hit.normal = -dir;
            return hit;
        }
    } else {
        syncTransforms();
    }
    if (dir.sqrLength() == 0 || distance <= 0) return hit;
    RayQuery q;
    q.accept = [&](const Collider2D& c) { return passes(c, layerMask); };
    world_->RayCast(&q, toB2(origin), toB2(origin + dir * distance));
    if (!q.best) return hit;
    hit.collider = q.best;
    hit.rigidbody = q.best->attachedRigidbody();
    hit.point = fromB2(q.point);
    hit.normal = fromB2(q.normal);
    hit.fraction = q.fraction;
    hit.distance = q.fraction * distance;
    return hit;
}

RaycastHit2D PhysicsWorld::linecast(Vec2 start, Vec2 end, int layerMask) {
    return raycast(start, end - start, (end - start).length(), layerMask);
}

}  // namespace engine
