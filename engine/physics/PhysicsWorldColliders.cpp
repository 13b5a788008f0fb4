// Colliders in the world: which body they attach to, their fixtures and their shapes.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

ColliderState* PhysicsWorld::addCollider(Collider2D& c) {
    // Asking again for the same collider gives back its existing record, so a collider has one
    // record however often it is added.
    for (auto& s : colliders_) {
        if (s->c == &c) return s.get();
    }
    colliders_.push_back(std::make_unique<ColliderState>(c));
    return colliders_.back().get();
}

Rigidbody2D* PhysicsWorld::findBody(const Collider2D& c) const {
    // Starts at the collider's own object and climbs, so the nearest usable body wins. Null means
    // there is none, and attachCollider then makes a static body for the collider.
    for (const GameObject* g = &c.gameObject(); g; g = g->parentObject()) {
        for (auto& comp : g->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
            if (rb && !rb->dying() && !rb->isDestroyed()) return rb;
        }
    }
    return nullptr;
}

uint64_t PhysicsWorld::chainStamp(const ColliderState& s) const {
    const Transform* parent = s.c->transform().parent();
    if (!parent || !s.attached) return 0;
    // The difference stays the same when both stamps rise by the same amount: 12 - 7 and 15 - 10
    // both give 5. A change to one side alone shows. Unsigned subtraction wraps, so a larger
    // second stamp does no harm.
    return parent->changeStamp() - s.attached->transform().changeStamp();
}

uint64_t PhysicsWorld::shapeStamp(const ColliderState& s) const {
    const uint64_t own = s.c->transform().changeStamp();
    if (!s.attached) return own;
    // For a collider on the body's own object both stamps are the same one and the result is 0.
    return own - s.attached->transform().changeStamp();
}

void PhysicsWorld::attachCollider(Collider2D& c) {
    ColliderState* sp = c.physicsState();
    // Attaching twice would add a second set of fixtures, so an attached collider is left alone,
    // as is one that is inactive or disabled.
    if (!sp || sp->attachedFlag || !c.isActiveAndEnabled()) return;
    ColliderState& s = *sp;
    Rigidbody2D* rb = findBody(c);
    b2Body* host = nullptr;
    if (rb) {
        host = rb->ensureBody();
        if (!host || !rb->physicsState()) return;
        // Must be set before createFixtures, because hostFrame and the stamps measure the collider
        // against s.attached.
        s.attached = rb;
        rb->physicsState()->colliders.push_back(&c);
    } else {
        const Transform& t = c.transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vec2 p = t.position().xy();
        // A pose that is not placeable leaves the definition at its defaults, so the static body
        // is made at the origin with angle 0.
        if (physics_limits::placeable(p, t.rotation() * kDeg2Rad)) {
            def.position = toB2(p);
            def.angle = t.rotation() * kDeg2Rad;
        }
        s.ownBody = host = world_->CreateBody(&def);
    }
    s.attachedFlag = true;
    createFixtures(s, host);
    // A collider on a child object, or one with its own static body, can move without a rigidbody
    // on its own object moving, so it goes on the watch list.
    const bool watch = !rb || &rb->gameObject() != &c.gameObject();
    if (watch && !s.watched) {
        s.watched = true;
        watched_.push_back(&s);
    }
    // Box2D recomputes mass data when a fixture with density is added, so this has to follow
    // createFixtures.
    if (rb) rb->refreshMass();
}

void PhysicsWorld::destroyFixtures(ColliderState& s) {
    b2Body* host = s.c->hostBody();
    // The list is emptied even when there is no host, so no pointer to an old fixture stays
    // behind.
    for (b2Fixture* f : s.fixtures) {
        if (host) host->DestroyFixture(f);
    }
    s.fixtures.clear();
}

void PhysicsWorld::detachCollider(Collider2D& c) {
    ColliderState* sp = c.physicsState();
    if (!sp || !sp->attachedFlag) return;
    ColliderState& s = *sp;
    // Fixtures go first, while ownBody and attached still say which body carries them.
    destroyFixtures(s);
    if (s.ownBody) {
        world_->DestroyBody(s.ownBody);
        s.ownBody = nullptr;
    }
    if (Rigidbody2D* rb = s.attached) {
        if (BodyState* bs = rb->physicsState()) {
            bs->colliders.erase(std::remove(bs->colliders.begin(), bs->colliders.end(), &c),
                                bs->colliders.end());
        }
        s.attached = nullptr;
        // Runs after the collider has left both the body and its list, so the mass is worked out
        // without it.
        if (!rb->dying()) rb->refreshMass();
    }
    if (s.watched) {
        watched_.erase(std::remove(watched_.begin(), watched_.end(), &s), watched_.end());
        s.watched = false;
    }
    s.attachedFlag = false;
}

void PhysicsWorld::reattachCollider(Collider2D& c) {
    detachCollider(c);
    attachCollider(c);
}

void PhysicsWorld::hostFrame(const ColliderState& s, Vec2& origin, float& rotation,
                             Vec3& scale) const {
    const Transform& t = s.c->transform();
    scale = t.lossyScale();
    origin = {};
    rotation = 0;
    if (s.attached && &s.attached->gameObject() != &s.c->gameObject()) {
        const Transform& bt = s.attached->transform();
        const float br = bt.rotation();
        // The offset is turned into the body's own frame. With the body at (2, 0) turned 90
        // degrees and the collider at (2, 3) turned 120, the offset (0, 3) becomes (3, 0) and the
        // rotation 30. On the body's own object, or on a static body of its own, both stay zero
        // because the body carries the pose.
        origin = rotateDeg(t.position().xy() - bt.position().xy(), -br);
        rotation = t.rotation() - br;
    }
}

void PhysicsWorld::buildShapes(ColliderState& s) {
    Vec2 origin;
    float rotation;
    Vec3 scale;
    hostFrame(s, origin, rotation, scale);
    // shapes_ is shared by all colliders, so its contents hold until the next build. The values
    // stored below record the frame these shapes were made for.
    shapes_.clear();
    ShapeSink sink(shapes_, origin, rotation, {scale.x, scale.y});
    s.c->buildShapes(sink);
    s.builtScale = scale;
    s.builtOrigin = origin;
    s.builtRotation = rotation;
    s.stamp = shapeStamp(s);
    const Transform& t = s.c->transform();
    s.chainStamp = chainStamp(s);
    s.localPosition = t.localPosition();
    s.localRotation = t.localRotation();
    s.localScale = t.localScale();
}

void PhysicsWorld::createFixtures(ColliderState& s, b2Body* host) {
    buildShapes(s);
    addFixtures(s, host);
}

void PhysicsWorld::addFixtures(ColliderState& s, b2Body* host) {
    const PhysicsMaterial2D m = s.c->material();
    for (ShapeData& shape : shapes_) {
        b2FixtureDef fd;
        // CreateFixture clones the shape, so the scratch list may be reused straight afterwards.
        fd.shape = shape.shape();
        fd.density = 1;
        fd.friction = m.friction;
        fd.restitution = m.bounciness;
        fd.isSensor = s.c->isTrigger();
        fd.userData.pointer = reinterpret_cast<uintptr_t>(s.c);
        s.fixtures.push_back(host->CreateFixture(&fd));
    }
}

void PhysicsWorld::reshapeCollider(Collider2D& c) {
    ColliderState* sp = c.physicsState();
    if (!sp || !sp->attachedFlag) return;
    ColliderState& s = *sp;
    b2Body* host = c.hostBody();
    if (!host) return;
    ++counts_.reshapes;
    buildShapes(s);
    // Shapes can be overwritten in place if their number and types match one by one: two polygons
    // replaced by two polygons pass, two replaced by three do not.
    bool same = shapes_.size() == s.fixtures.size();
    for (size_t i = 0; same && i < shapes_.size(); ++i)
        same = s.fixtures[i]->GetType() == shapes_[i].type();
    if (same) {
        // In place, so the contacts it has carry on (a growing blast keeps touching what it
        // touched instead of leaving and entering again).
        for (size_t i = 0; i < shapes_.size(); ++i) {
            b2Shape* dst = s.fixtures[i]->GetShape();
            switch (shapes_[i].kind) {
                case ShapeData::Kind::Circle:
                    *static_cast<b2CircleShape*>(dst) = shapes_[i].circle;
                    break;
                case ShapeData::Kind::Polygon:
                    *static_cast<b2PolygonShape*>(dst) = shapes_[i].polygon;
                    break;
                case ShapeData::Kind::Edge:
                    *static_cast<b2EdgeShape*>(dst) = shapes_[i].edge;
                    break;
            }
        }
        host->SetTransform(host->GetPosition(), host->GetAngle());  // refreshes the broad-phase
        newContacts_ = true;
        wake(host);
    } else {
        // Held aside while the old fixtures go, then given to addFixtures, which spares a second
        // build.
        std::vector<ShapeData> keep = shapes_;
        destroyFixtures(s);
        shapes_ = std::move(keep);
        addFixtures(s, host);
    }
    if (s.attached) s.attached->refreshMass();
}

void PhysicsWorld::refilter(Collider2D& c) {
    // Box2D checks the existing contacts against the filter again in the next step, so pairs that
    // may no longer touch end there and not in this call.
    for (b2Fixture* f : c.fixtures()) f->Refilter();
    newContacts_ = true;
}

void PhysicsWorld::forgetCollider(Collider2D& c) {
    // Frees the record, so detachCollider must have run before: watched_ holds plain pointers to
    // records and only detaching takes them out.
    colliders_.erase(
        std::remove_if(colliders_.begin(), colliders_.end(),
                       [&](const std::unique_ptr<ColliderState>& s) { return s->c == &c; }),
        colliders_.end());
    auto drop = [&](std::vector<ContactEvent>& v) {
        v.erase(std::remove_if(v.begin(), v.end(),
                               [&](const ContactEvent& e) { return e.a == &c || e.b == &c; }),
                v.end());
    };
    drop(queued_);
    drop(stepEvents_);
    for (ContactEvent& e : handout_) {
        // Blanked, not erased: dispatch may be walking this list by index, and erasing would shift
        // the events after it so that one is skipped. deliver ignores blanked events.
        if (e.a == &c || e.b == &c) e.a = e.b = nullptr;
    }
}

}  // namespace engine
