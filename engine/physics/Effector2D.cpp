#include "engine/physics/Effector2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Effector2D::describe(Fields<Effector2D>& f) {
    f.field("useColliderMask", &Effector2D::useColliderMask)
        .field("colliderMask", &Effector2D::colliderMask)
        .field("drag", &Effector2D::drag)
        .field("angularDrag", &Effector2D::angularDrag);
}

Effector2D::~Effector2D() {
    if (module_) module_->removeEffector(*this);
}

void Effector2D::onEnable() {
    module_ = runtime().module<PhysicsWorld>();
    if (module_) module_->addEffector(*this);
}

void Effector2D::onDisable() {
    if (module_) module_->removeEffector(*this);
    module_ = nullptr;
}

bool Effector2D::accepts(const Collider2D& target) const {
    return !useColliderMask ||
           ((static_cast<uint32_t>(colliderMask) >> (target.layer() & 31)) & 1u);
}

void Effector2D::applyDrag(Rigidbody2D& body) const {
    b2Body* b = body.body();
    const float drag = physics_limits::clampLogged(this->drag, 0, physics_limits::kMaxFactor,
                                                   "Effector2D", "drag");
    const float angularDrag = physics_limits::clampLogged(
        this->angularDrag, 0, physics_limits::kMaxFactor, "Effector2D", "angular drag");
    if (drag > 0) b->ApplyForceToCenter(-drag * b->GetMass() * b->GetLinearVelocity(), true);
    if (angularDrag > 0) {
        const b2Vec2 c = b->GetLocalCenter();
        const float i = b->GetInertia() - b->GetMass() * b2Dot(c, c);
        b->ApplyTorque(-angularDrag * i * b->GetAngularVelocity(), true);
    }
}

Vec2 Effector2D::colliderCenter(const Collider2D& c) {
    // The centroid of the collider's first shape, or its bounds' centre for the others.
    if (!c.fixtures().empty()) {
        const b2Fixture* f = c.fixtures().front();
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        if (md.mass > 0) return fromB2(f->GetBody()->GetWorldPoint(md.center));
    }
    return c.bounds().center();
}

}  // namespace engine
