// Bodies in the world: their records, kinematic moves, frozen axes and forces of the coming step.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
bool frozenX(const Rigidbody2D& rb) {
    return any(rb.constraints() & RigidbodyConstraints2D::FreezePositionX);
}
bool frozenY(const Rigidbody2D& rb) {
    return any(rb.constraints() & RigidbodyConstraints2D::FreezePositionY);
}
}  // namespace

// Turns queued moves into velocities that carry a kinematic or dynamic body to its target within
// one step, so the solver still handles what it meets on the way. finishBodies must run after the
// world step: it puts back the velocities saved here and empties movers_. dt must be above zero,
// since distances are divided by it.
void PhysicsWorld::prepareBodies(float dt) {
    const b2Vec2 g = world_->GetGravity();
    for (BodyState* s : movers_) {
        s->queuedMove = false;
        b2Body* b = s->rb->body();
        // Both flags can be clear here when bodyReturned cancelled the move after the body was
        // listed. A move for a missing or disabled body is dropped, not kept for a later step.
        if (!b || !b->IsEnabled() || (!s->hasMove && !s->hasMoveRotation)) {
            s->hasMove = s->hasMoveRotation = false;
            continue;
        }
        s->savedVelocity = fromB2(b->GetLinearVelocity());
        s->savedAngular = b->GetAngularVelocity();
        const bool dynamic = b->GetType() == b2_dynamicBody;
        // Box2D does not move static bodies by velocity, so the pose is set directly.
        if (b->GetType() == b2_staticBody) {
            b->SetTransform(s->hasMove ? toB2(s->moveTarget) : b->GetPosition(),
                            s->hasMoveRotation ? s->moveAngle : b->GetAngle());
            s->hasMove = s->hasMoveRotation = false;
            newContacts_ = true;
            continue;
        }
        // Box2D caps a step's travel; a longer move jumps there first and then holds still.
        const bool far = s->hasMove && b2Distance(b->GetPosition(), toB2(s->moveTarget)) >
                                           0.95f * b2_maxTranslation;
        const bool farTurn =
            s->hasMoveRotation && std::abs(s->moveAngle - b->GetAngle()) > 0.95f * b2_maxRotation;
        // Travel and turn are judged apart: a move of 5 units with a turn of 0.1 radians jumps to
        // the target but still turns through its velocity. After a jump the distance left is zero,
        // so the velocity computed below is the one that holds the body there.
        if (far || farTurn) {
            b->SetTransform(far ? toB2(s->moveTarget) : b->GetPosition(),
                            farTurn ? s->moveAngle : b->GetAngle());
            newContacts_ = true;
        }
        if (s->hasMove) {
            b2Vec2 v = (1.0f / dt) * (toB2(s->moveTarget) - b->GetPosition());
            if (dynamic) {
                // Undo what the step's own integration will add, so the body lands on target
                // unless something pushes back.
                const float inv = b->GetMass() > 0 ? 1.0f / b->GetMass() : 0;
                // Box2D integrates v' = (v + dt * (g + F/m)) / (1 + dt * damping); this is that
                // formula solved for v. With dt 0.02, 0.1 units to go along x, gravity (0, -10) at
                // scale 1 and no damping or force, v is (5, 0.2), and gravity takes the 0.2 away
                // again.
                v = (1.0f + dt * b->GetLinearDamping()) * v -
                    dt * (b->GetGravityScale() * g + inv * toB2(s->pendingForce));
            }
            b->SetLinearVelocity(v);
        }
        if (s->hasMoveRotation) {
            float w = (s->moveAngle - b->GetAngle()) / dt;
            if (dynamic) {
                const b2Vec2 c = b->GetLocalCenter();
                // GetInertia is about the body's origin, while the solver turns the body about its
                // centre of mass, so the mass times squared offset is taken off. A body with fixed
                // rotation ends up at zero, hence the test before dividing.
                const float i = b->GetInertia() - b->GetMass() * b2Dot(c, c);
                w = (1.0f + dt * b->GetAngularDamping()) * w -
                    dt * (i > 0 ? s->pendingTorque / i : 0);
            }
            b->SetAngularVelocity(w);
        }
        b->SetAwake(true);
    }
    // Comes after the moves so that a velocity they set along a frozen axis is cancelled too. What
    // the step itself adds on that axis, such as gravity, is taken out in finishBodies.
    for (BodyState* s : frozen_) {
        b2Body* b = s->rb->body();
        if (!b || !b->IsEnabled()) continue;
        b2Vec2 v = b->GetLinearVelocity();
        if (frozenX(*s->rb)) v.x = 0;
        if (frozenY(*s->rb)) v.y = 0;
        b->SetLinearVelocity(v);
    }
}

void PhysicsWorld::finishBodies() {
    for (BodyState* s : movers_) {
        b2Body* b = s->rb->body();
        // A kinematic body stops where it was moved; a dynamic one keeps what the solver left.
        if (b && b->GetType() == b2_kinematicBody) {
            // Without this the velocity made up for the move would carry the body on in the next
            // step. Each flag guards its own value, so a body that was moved but not turned keeps
            // its angular velocity.
            if (s->hasMove) b->SetLinearVelocity(toB2(s->savedVelocity));
            if (s->hasMoveRotation) b->SetAngularVelocity(s->savedAngular);
        }
        s->hasMove = s->hasMoveRotation = false;
    }
    movers_.clear();
    for (BodyState* s : frozen_) {
        b2Body* b = s->rb->body();
        if (!b || !b->IsEnabled()) continue;
        const bool fx = frozenX(*s->rb), fy = frozenY(*s->rb);
        b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        const b2Vec2 before = p;
        // Axes are restored singly: with X frozen at 3, a body the solver left at (3.02, 4.8) goes
        // back to (3, 4.8).
        if (fx) p.x = s->frozenPos.x, v.x = 0;
        if (fy) p.y = s->frozenPos.y, v.y = 0;
        b->SetLinearVelocity(v);
        if (p != before) b->SetTransform(p, b->GetAngle());
    }
}

void PhysicsWorld::updateFrozen(BodyState& s) {
    b2Body* b = s.rb->body();
    const bool want = b && any(s.rb->constraints() & RigidbodyConstraints2D::FreezePosition);
    // The position to hold is taken when the body enters the list, so a call that changes nothing
    // must return here or it would adopt a drifted position.
    if (want == s.inFrozenList) return;
    s.inFrozenList = want;
    if (want) {
        s.frozenPos = fromB2(b->GetPosition());
        frozen_.push_back(&s);
    } else {
        frozen_.erase(std::remove(frozen_.begin(), frozen_.end(), &s), frozen_.end());
    }
}

void PhysicsWorld::constraintsChanged(Rigidbody2D& rb) {
    BodyState* s = rb.physicsState();
    if (!s || !rb.body()) return;
    // Taken again even when the body is already in the list, because updateFrozen returns early
    // then and a newly frozen axis would snap back to an old position.
    s->frozenPos = fromB2(rb.body()->GetPosition());
    updateFrozen(*s);
}

void PhysicsWorld::queueMove(BodyState& s) {
    // Keeps a body in movers_ once however many requests arrive. prepareBodies clears the flag.
    if (s.queuedMove) return;
    s.queuedMove = true;
    movers_.push_back(&s);
}

void PhysicsWorld::requestMove(Rigidbody2D& rb, Vec2 target) {
    BodyState* s = rb.physicsState();
    if (!s) return;
    // The last request before a step wins; targets do not add up, unlike the forces in
    // addPendingForce.
    s->moveTarget = target;
    s->hasMove = true;
    queueMove(*s);
}

void PhysicsWorld::requestRotation(Rigidbody2D& rb, float radians) {
    BodyState* s = rb.physicsState();
    if (!s) return;
    s->moveAngle = radians;
    s->hasMoveRotation = true;
    queueMove(*s);
}

void PhysicsWorld::addPendingForce(Rigidbody2D& rb, Vec2 force, float torque) {
    if (BodyState* s = rb.physicsState()) {
        // Nothing is applied to the Box2D body here; prepareBodies reads these sums to cancel
        // their effect on a moved dynamic body.
        s->pendingForce += force;
        s->pendingTorque += torque;
    }
}

// ---- records ---------------------------------------------------------------------------

BodyState* PhysicsWorld::addBody(Rigidbody2D& rb) {
    auto depth = [](const Rigidbody2D* r) {
        int d = 0;
        for (const Transform* t = r->transform().parent(); t; t = t->parent()) ++d;
        return d;
    };
    const int d = depth(&rb);
    // Keeps bodies_ sorted by depth in the hierarchy, which is what puts parents before children.
    // With depths 0, 0, 1, 3 in the list, a new body of depth 1 goes between the 1 and the 3.
    auto at = std::upper_bound(
        bodies_.begin(), bodies_.end(), d,
        [&](int v, const std::unique_ptr<BodyState>& s) { return v < depth(s->rb); });
    auto state = std::make_unique<BodyState>(rb);
    BodyState* s = state.get();
    bodies_.insert(at, std::move(state));
    s->stamp = rb.transform().changeStamp();
    s->shapeScale = rb.transform().lossyScale();
    return s;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    BodyState* s = rb.physicsState();
    if (!s) return;
    // movers_ and frozen_ hold plain pointers to records that bodies_ owns, so they must let go
    // before the record is freed.
    movers_.erase(std::remove(movers_.begin(), movers_.end(), s), movers_.end());
    frozen_.erase(std::remove(frozen_.begin(), frozen_.end(), s), frozen_.end());
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [&](const std::unique_ptr<BodyState>& p) { return p.get() == s; }),
                  bodies_.end());
}

void PhysicsWorld::destroyBody(Rigidbody2D& rb) {
    if (!rb.body()) return;
    // Colliders that stay (on objects that live on) find another body or a static one.
    if (BodyState* s = rb.physicsState()) {
        // A copy, because detachCollider erases from s->colliders while this loop runs. findBody
        // passes over a body that is dying or destroyed, which is what sends the colliders
        // elsewhere.
        auto attached = s->colliders;
        for (Collider2D* c : attached) reattachCollider(*c);
        s->colliders.clear();
    }
    // Last, since detaching the colliders destroys their fixtures through this body.
    world_->DestroyBody(rb.body());
}

void PhysicsWorld::bodyReturned(Rigidbody2D& rb) {
    BodyState* s = rb.physicsState();
    if (!s) return;
    s->stamp = rb.transform().changeStamp();
    s->written = false;
    // The record may still be listed in movers_. queuedMove is left as it is, so a new request
    // does not list it twice, and prepareBodies skips it if none comes.
    s->hasMove = s->hasMoveRotation = false;
}

}  // namespace engine
