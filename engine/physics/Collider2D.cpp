#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Transform& Collision2D::transform() const {
    return gameObject->transform();
}

Collider2D::~Collider2D() {
    if (module_) {
        module_->detachCollider(*this);
        module_->forgetCollider(*this);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return state_ ? state_->attached : nullptr;
}

bool Collider2D::attached() const {
    return state_ && state_->attachedFlag;
}

const std::vector<b2Fixture*>& Collider2D::fixtures() const {
    static const std::vector<b2Fixture*> none;
    return state_ ? state_->fixtures : none;
}

void Collider2D::describe(Fields<Collider2D>& f) {
    f.property("isTrigger", &Collider2D::isTrigger, &Collider2D::setTrigger)
        .property("offset", &Collider2D::offset, &Collider2D::readOffset)
        .property("material", &Collider2D::material, &Collider2D::readMaterial);
}

void Collider2D::requireNonNegative(float v, const char* what) {
    if (!(v >= 0) || !std::isfinite(v))
        throw FieldError(std::string("expected ") + what + " of 0 or more");
}

void Collider2D::readOffset(Vec2 o) {
    physics_limits::requireFinite(o, physics_limits::kMaxLength, "an offset");
    setOffset(o);
}

void Collider2D::readMaterial(PhysicsMaterial2D m) {
    requireNonNegative(m.friction, "a friction");
    physics_limits::requireAtLeast(m.friction, 0, physics_limits::kMaxFactor, "a friction");
    if (!(m.bounciness >= 0 && m.bounciness <= 1))
        throw FieldError("expected a bounciness in 0..1");
    setMaterial(m);
}

void Collider2D::onEnable() {
    if (!module_) module_ = runtime().module<PhysicsWorld>();
    if (!module_) return;
    if (!serial_) serial_ = module_->nextSerial();
    layer_ = gameObject().layer();
    if (!state_) state_ = module_->addCollider(*this);
    module_->attachCollider(*this);
}

void Collider2D::onDisable() {
    if (module_) module_->detachCollider(*this);
}

void Collider2D::onDestroy() {
    if (!module_) return;
    module_->detachCollider(*this);
    module_->flushEventsOf(*this);
}

void Collider2D::worldGone() {
    state_ = nullptr;
    module_ = nullptr;
}

void Collider2D::onLayerChanged() {
    layer_ = gameObject().layer();
    if (module_ && attached()) module_->refilter(*this);
}

void Collider2D::setTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // A collider that turns into a trigger ends its collisions and starts over as a trigger.
    if (module_ && attached()) module_->reattachCollider(*this);
}

void Collider2D::setOffset(Vec2 o) {
    if (!physics_limits::usable(o, typeName(), "offset")) return;
    o = physics_limits::clampLogged(o, physics_limits::kMaxLength, typeName(), "offset");
    if (o == offset_) return;
    offset_ = o;
    shapeChanged();
}

void Collider2D::setMaterial(PhysicsMaterial2D m) {
    if (!physics_limits::usable(m.friction, typeName(), "friction") ||
        !physics_limits::usable(m.bounciness, typeName(), "bounciness"))
        return;
    m.friction = std::clamp(m.friction, 0.0f, physics_limits::kMaxFactor);
    m.bounciness = std::clamp(m.bounciness, 0.0f, 1.0f);
    if (m == material_) return;
    material_ = m;
    for (b2Fixture* f : fixtures()) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
    if (b2Body* b = hostBody()) {
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (PhysicsWorld::colliderOf(c->GetFixtureA()) == this ||
                PhysicsWorld::colliderOf(c->GetFixtureB()) == this) {
                c->ResetFriction();
                c->ResetRestitution();
            }
        }
    }
}

void Collider2D::shapeChanged() {
    if (module_ && attached()) module_->reshapeCollider(*this);
}

b2Body* Collider2D::hostBody() const {
    if (!state_) return nullptr;
    if (state_->ownBody) return state_->ownBody;
    return state_->attached ? state_->attached->body() : nullptr;
}

Bounds2D Collider2D::bounds() const {
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool any = false;
    for (const b2Fixture* f : fixtures()) {
        const b2Shape* s = f->GetShape();
        for (int i = 0; i < s->GetChildCount(); ++i) {
            b2AABB a;
            s->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
            if (any) {
                box.Combine(a);
            } else {
                box = a;
                any = true;
            }
        }
    }
    if (!any) {
        Vec2 p = transform().position().xy();
        return {p, p};
    }
    return {fromB2(box.lowerBound), fromB2(box.upperBound)};
}

bool Collider2D::overlapPoint(Vec2 p) const {
    for (const b2Fixture* f : fixtures()) {
        if (f->TestPoint(toB2(p))) return true;
    }
    return false;
}

bool Collider2D::isTouching(const Collider2D& other) const {
    const b2Body* b = hostBody();
    if (!b) return false;
    for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const Collider2D* ca = PhysicsWorld::colliderOf(c->GetFixtureA());
        const Collider2D* cb = PhysicsWorld::colliderOf(c->GetFixtureB());
        if ((ca == this && cb == &other) || (cb == this && ca == &other)) return true;
    }
    return false;
}

bool Collider2D::isTouchingLayers(int layerMask) const {
    const b2Body* b = hostBody();
    if (!b) return false;
    for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const Collider2D* ca = PhysicsWorld::colliderOf(c->GetFixtureA());
        const Collider2D* cb = PhysicsWorld::colliderOf(c->GetFixtureB());
        const Collider2D* other = ca == this ? cb : (cb == this ? ca : nullptr);
        if (other && ((static_cast<uint32_t>(layerMask) >> (other->layer() & 31)) & 1u))
            return true;
    }
    return false;
}

}  // namespace engine
