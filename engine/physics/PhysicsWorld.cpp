#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Box2D calls these during the step (and when fixtures go outside it); they only record.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { w_.recordContact(c, EventKind::Enter); }
    void EndContact(b2Contact* c) override { w_.recordContact(c, EventKind::Exit); }

private:
    PhysicsWorld& w_;
};

// Layers decide which colliders meet; the matrix replaces Box2D's 16-bit categories.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = colliderOf(fa);
        const Collider2D* b = colliderOf(fb);
        if (!a || !b) return false;
        return (w_.matrix_[a->layer() & 31] >> (b->layer() & 31)) & 1u;
    }

private:
    PhysicsWorld& w_;
};

// Joints die with either of their bodies.
class PhysicsWorld::Goodbye : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* j) override {
        if (auto* jc = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) jc->jointGone();
    }
    void SayGoodbye(b2Fixture*) override {}  // colliders always leave before their body
};

Collider2D* PhysicsWorld::colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

PhysicsWorld::PhysicsWorld(Runtime& rt) : rt_(rt) {
    const ProjectSettings& p = rt.project();
    world_ = std::make_unique<b2World>(toB2(p.gravity()));
    velocityIterations = p.velocityIterations();
    positionIterations = p.positionIterations();
    for (int i = 0; i < 32; ++i) matrix_[i] = p.collisionMask(i);
    listener_ = std::make_unique<Listener>(*this);
    filter_ = std::make_unique<Filter>(*this);
    goodbye_ = std::make_unique<Goodbye>();
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    world_->SetDestructionListener(goodbye_.get());
    world_->SetContinuousPhysics(true);
    world_->SetAllowSleeping(true);
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    b2BodyDef scratch;
    scratch.enabled = false;
    scratch_ = world_->CreateBody(&scratch);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally go before the module; any still alive forget the world here.
    for (auto& s : bodies_) s->rb->worldGone();
    for (auto& s : colliders_) s->c->worldGone();
    for (Joint2D* j : joints_) j->worldGone();
    for (Effector2D* e : effectors_) e->worldGone();
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
}

b2Body* PhysicsWorld::createBody(const b2BodyDef& def) {
    return world_->CreateBody(&def);
}

b2Joint* PhysicsWorld::createJoint(const b2JointDef& def) {
    return world_->CreateJoint(&def);
}

void PhysicsWorld::destroyJoint(b2Joint* j) {
    if (j) world_->DestroyJoint(j);
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(world_->GetGravity());
}
void PhysicsWorld::setGravity(Vec2 g) {
    if (finite(g)) world_->SetGravity(toB2(g));
}

// ---- the step --------------------------------------------------------------------------

void PhysicsWorld::fixedStep(Runtime&, float dt) {
    if (!(dt > 0)) return;
    lastDt_ = dt;
    syncTransforms();
    prepareBodies(dt);
    applyEffectors();
    flushNewContacts();
    inStep_ = true;
    world_->Step(dt, velocityIterations, positionIterations);
    inStep_ = false;
    finishBodies();
    writeBack();
    breakJoints(dt);
    ++steps_;
    dispatch();
}

void PhysicsWorld::requestNewContacts() {
    newContacts_ = true;
}

// ---- layers ----------------------------------------------------------------------------

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::error("ignoreLayerCollision: layers must be 0..31, got " + std::to_string(a) +
                   " and " + std::to_string(b));
        return;
    }
    const uint32_t before = matrix_[a];
    if (ignore) {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
    if (matrix_[a] == before) return;
    for (auto& s : colliders_) {
        if (s->attachedFlag && (s->c->layer() == a || s->c->layer() == b)) refilter(*s->c);
    }
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    return !((matrix_[a & 31] >> (b & 31)) & 1u);
}

std::vector<std::array<int, 2>> PhysicsWorld::ignoredLayerPairs() const {
    std::vector<std::array<int, 2>> out;
    for (int a = 0; a < 32; ++a) {
        for (int b = a; b < 32; ++b) {
            if (getIgnoreLayerCollision(a, b)) out.push_back({a, b});
        }
    }
    return out;
}

}  // namespace engine
