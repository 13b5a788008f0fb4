// Joints that break after the step, and effectors that push what is inside them before it.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void PhysicsWorld::breakJoints(float dt) {
    const float inv = 1.0f / dt;
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint2D& j = *joints_[i];
        if (!j.simulated() || !j.breakable()) continue;
        const float force = j.joint()->GetReactionForce(inv).Length();
        const float torque = std::abs(j.joint()->GetReactionTorque(inv));
        if (force > j.breakForce() || torque > j.breakTorque()) j.breakNow();
    }
}

void PhysicsWorld::addJoint(Joint2D& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
}
void PhysicsWorld::removeJoint(Joint2D& j) {
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
}
void PhysicsWorld::addEffector(Effector2D& e) {
    if (std::find(effectors_.begin(), effectors_.end(), &e) == effectors_.end())
        effectors_.push_back(&e);
}
void PhysicsWorld::removeEffector(Effector2D& e) {
    effectors_.erase(std::remove(effectors_.begin(), effectors_.end(), &e), effectors_.end());
}

void PhysicsWorld::applyEffectors() {
    for (Effector2D* e : effectors_) {
        if (!e->isActiveAndEnabled()) continue;
        for (auto& comp : e->gameObject().components()) {
            auto* src = dynamic_cast<Collider2D*>(comp.get());
            if (!src || !src->isTrigger() || !src->attached() || !src->isActiveAndEnabled())
                continue;
            b2Body* host = src->hostBody();
            if (!host) continue;
            // A collider cut into several pieces touches through each of them; it is pushed once.
            pushedTargets_.clear();
            for (b2ContactEdge* edge = host->GetContactList(); edge; edge = edge->next) {
                b2Contact* c = edge->contact;
                if (!c->IsTouching()) continue;
                const Collider2D* ca = colliderOf(c->GetFixtureA());
                const Collider2D* cb = colliderOf(c->GetFixtureB());
                const Collider2D* target = ca == src ? cb : (cb == src ? ca : nullptr);
                if (!target || target == src) continue;
                Rigidbody2D* rb = target->attachedRigidbody();
                if (!rb || !rb->body() || rb->body()->GetType() != b2_dynamicBody) continue;
                if (!e->accepts(*target)) continue;
                if (std::find(pushedTargets_.begin(), pushedTargets_.end(), target) !=
                    pushedTargets_.end())
                    continue;
                pushedTargets_.push_back(target);
                e->apply(*src, *target, *rb);
            }
        }
    }
}

}  // namespace engine
