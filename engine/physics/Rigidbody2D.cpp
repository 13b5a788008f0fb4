#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
constexpr float kMinMass = 1e-4f;
// A body frozen in both axes is made this many times heavier for the solver, so what hits it
// bounces off instead of pushing it (the position is also restored after every step).
constexpr float kHeavyFactor = 1e6f;

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

void reportBad(const char* what) {
    Log::error(std::string("Rigidbody2D: ignoring a non-finite ") + what);
}
bool rejectBad(float v, const char* what) {
    if (std::isfinite(v)) return false;
    reportBad(what);
    return true;
}
float bounded(float v, float lo, float hi, const char* what) {
    return physics_limits::clampLogged(v, lo, hi, "Rigidbody2D", what);
}
Vec2 bounded(Vec2 v, float limit, const char* what) {
    return physics_limits::clampLogged(v, limit, "Rigidbody2D", what);
}
using physics_limits::kMaxCoordinate;
using physics_limits::kMaxFactor;
using physics_limits::kMaxMass;
using physics_limits::kMaxSpeed;
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    leaveWorld();
}

void Rigidbody2D::leaveWorld() {
    dying_ = true;
    if (!module_) return;
    module_->destroyBody(*this);
    body_ = nullptr;
    module_->removeBody(*this);
    state_ = nullptr;
}

const std::vector<Collider2D*>& Rigidbody2D::attachedColliders() const {
    static const std::vector<Collider2D*> none;
    return state_ ? state_->colliders : none;
}

void Rigidbody2D::describe(Fields<Rigidbody2D>& f) {
    f.property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType)
        .property("constraints", &Rigidbody2D::constraints, &Rigidbody2D::setConstraints)
        .property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::readVelocity)
        .property("angularVelocity", &Rigidbody2D::angularVelocity,
                  &Rigidbody2D::readAngularVelocity)
        .property("mass", &Rigidbody2D::mass, &Rigidbody2D::readMass)
        .property("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::readDrag)
        .property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::readAngularDrag)
        .property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::readGravityScale)
        .property("inertia", &Rigidbody2D::inertia, &Rigidbody2D::readInertia)
        .property("collisionDetection", &Rigidbody2D::collisionDetection,
                  &Rigidbody2D::setCollisionDetection);
}

void Rigidbody2D::readMass(float m) {
    physics_limits::requireAbove(m, 0, kMaxMass, "a mass");
    setMass(m);
}
void Rigidbody2D::readDrag(float d) {
    physics_limits::requireAtLeast(d, 0, kMaxFactor, "a drag");
    setLinearDrag(d);
}
void Rigidbody2D::readAngularDrag(float d) {
    physics_limits::requireAtLeast(d, 0, kMaxFactor, "a drag");
    setAngularDrag(d);
}
void Rigidbody2D::readInertia(float i) {
    physics_limits::requireAbove(i, 0, kMaxMass, "an inertia");
    setInertia(i);
}
void Rigidbody2D::readVelocity(Vec2 v) {
    physics_limits::requireFinite(v, kMaxSpeed, "a velocity");
    setVelocity(v);
}
void Rigidbody2D::readAngularVelocity(float w) {
    physics_limits::requireFinite(w, kMaxSpeed, "an angular velocity");
    setAngularVelocity(w);
}
void Rigidbody2D::readGravityScale(float s) {
    physics_limits::requireFinite(s, kMaxFactor, "a gravity scale");
    setGravityScale(s);
}

// ---- lifecycle -------------------------------------------------------------------------

void Rigidbody2D::awake() {
    ensureBody();
}

b2Body* Rigidbody2D::ensureBody() {
    if (body_) return body_;
    if (!module_) module_ = runtime().module<PhysicsWorld>();
    if (!module_) return nullptr;
    const Transform& t = transform();
    b2BodyDef def;
    def.type = toB2(bodyType_);
    def.position = engine::toB2(t.position().xy());
    def.angle = t.rotation() * kDeg2Rad;
    def.linearVelocity = engine::toB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDeg2Rad;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.bullet = collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.fixedRotation = any(constraints_ & RigidbodyConstraints2D::FreezeRotation);
    def.enabled = isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    if (!physics_limits::placeable(fromB2(def.position), def.angle)) {
        Log::error("Rigidbody2D on '" + gameObject().path() +
                   "': non-finite or far-off pose, placed at the origin");
        def.position.SetZero();
        def.angle = 0;
    }
    body_ = module_->createBody(def);
    state_ = module_->addBody(*this);
    refreshMass();
    module_->constraintsChanged(*this);
    // Colliders below that attached elsewhere before this body existed move over to it.
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>()) {
        if (c->attached() && c->attachedRigidbody() != this) module_->reattachCollider(*c);
    }
    return body_;
}

void Rigidbody2D::onEnable() {
    if (!ensureBody()) return;
    if (body_->IsEnabled()) return;
    // Back from inactivity: where the object is now, at rest.
    const Transform& t = transform();
    body_->SetTransform(engine::toB2(t.position().xy()), t.rotation() * kDeg2Rad);
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
    velocity_ = {};
    angularVelocity_ = 0;
    body_->SetEnabled(true);
    body_->SetAwake(true);
    module_->bodyReturned(*this);
    module_->requestNewContacts();
}

void Rigidbody2D::onDisable() {
    if (body_ && !module_->inStep()) {
        velocity_ = fromB2(body_->GetLinearVelocity());
        angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
        body_->SetEnabled(false);
    }
}

void Rigidbody2D::onDestroy() {
    leaveWorld();
    module_ = nullptr;
}

void Rigidbody2D::worldGone() {
    body_ = nullptr;
    state_ = nullptr;
    module_ = nullptr;
}

// ---- mass ------------------------------------------------------------------------------

void Rigidbody2D::refreshMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    const float derivedMass = body_->GetMass();
    const b2Vec2 center = body_->GetLocalCenter();
    const float derivedInertia =
        std::max(0.0f, body_->GetInertia() - derivedMass * b2Dot(center, center));
    float inertia =
        inertia_ >= 0 ? inertia_ : (derivedMass > 0 ? derivedInertia * (mass_ / derivedMass) : 0);
    const bool heavy = (constraints_ & RigidbodyConstraints2D::FreezePosition) ==
                       RigidbodyConstraints2D::FreezePosition;
    b2MassData md;
    md.mass = heavy ? mass_ * kHeavyFactor : mass_;
    md.center = derivedMass > 0 ? center : b2Vec2_zero;
    // SetMassData wants inertia about the body origin; zero leaves the body unable to turn.
    md.I = inertia > 0 ? inertia + md.mass * b2Dot(md.center, md.center) : 0;
    body_->SetMassData(&md);
}

// ---- properties ------------------------------------------------------------------------

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (t == bodyType_) return;
    bodyType_ = t;
    if (!body_ || module_->inStep()) return;
    body_->SetType(toB2(t));
    refreshMass();
    if (t != RigidbodyType2D::Static) body_->SetAwake(true);
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D c) {
    c = c & RigidbodyConstraints2D::FreezeAll;
    if (c == constraints_) return;
    constraints_ = c;
    if (!body_) return;
    body_->SetFixedRotation(any(c & RigidbodyConstraints2D::FreezeRotation));
    refreshMass();
    module_->constraintsChanged(*this);
}

void Rigidbody2D::setCollisionDetection(CollisionDetectionMode2D m) {
    collisionDetection_ = m;
    if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ && body_->IsEnabled() ? fromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!finite(v)) return reportBad("velocity");
    velocity_ = v = bounded(v, kMaxSpeed, "velocity");
    if (body_) body_->SetLinearVelocity(engine::toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ && body_->IsEnabled() ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float w) {
    if (rejectBad(w, "angular velocity")) return;
    angularVelocity_ = w = bounded(w, -kMaxSpeed, kMaxSpeed, "angular velocity");
    if (body_) body_->SetAngularVelocity(w * kDeg2Rad);
}

void Rigidbody2D::setMass(float m) {
    if (rejectBad(m, "mass")) return;
    mass_ = std::max(kMinMass, bounded(m, -kMaxMass, kMaxMass, "mass"));
    refreshMass();
}

void Rigidbody2D::setLinearDrag(float d) {
    if (rejectBad(d, "drag")) return;
    linearDrag_ = std::max(0.0f, bounded(d, -kMaxFactor, kMaxFactor, "drag"));
    if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::setAngularDrag(float d) {
    if (rejectBad(d, "angular drag")) return;
    angularDrag_ = std::max(0.0f, bounded(d, -kMaxFactor, kMaxFactor, "angular drag"));
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setGravityScale(float s) {
    if (rejectBad(s, "gravity scale")) return;
    gravityScale_ = s = bounded(s, -kMaxFactor, kMaxFactor, "gravity scale");
    if (body_) body_->SetGravityScale(s);
}

float Rigidbody2D::inertia() const {
    if (!body_ || body_->GetType() != b2_dynamicBody) return std::max(0.0f, inertia_);
    const b2Vec2 c = body_->GetLocalCenter();
    return std::max(0.0f, body_->GetInertia() - body_->GetMass() * b2Dot(c, c));
}

void Rigidbody2D::setInertia(float i) {
    if (rejectBad(i, "inertia")) return;
    inertia_ = std::max(0.0f, bounded(i, -kMaxMass, kMaxMass, "inertia"));
    refreshMass();
}

// ---- pose ------------------------------------------------------------------------------

Vec2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? fromB2(body_->GetWorldCenter()) : position();
}

void Rigidbody2D::setPosition(Vec2 p) {
    if (!finite(p)) return reportBad("position");
    p = bounded(p, kMaxCoordinate, "position");
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
    if (body_ && !module_->inStep()) module_->syncTransforms();
}

void Rigidbody2D::setRotation(float degrees) {
    if (rejectBad(degrees, "rotation")) return;
    transform().setRotation(degrees);
    if (body_ && !module_->inStep()) module_->syncTransforms();
}

void Rigidbody2D::movePosition(Vec2 target) {
    if (!finite(target)) return reportBad("move target");
    target = bounded(target, kMaxCoordinate, "move target");
    if (!ensureBody()) return;
    module_->requestMove(*this, target);
}

void Rigidbody2D::moveRotation(float degrees) {
    if (rejectBad(degrees, "move rotation")) return;
    if (!ensureBody()) return;
    module_->requestRotation(*this, degrees * kDeg2Rad);
}

// ---- forces ----------------------------------------------------------------------------

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || !finite(force)) return;
    force = bounded(force, physics_limits::kMaxForce, "force");
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(engine::toB2(force), true);
    } else {
        body_->ApplyForceToCenter(engine::toB2(force), true);
        if (body_->GetType() == b2_dynamicBody) module_->addPendingForce(*this, force, 0);
    }
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    if (!body_ || !finite(force) || !finite(point)) return;
    force = bounded(force, physics_limits::kMaxForce, "force");
    point = bounded(point, kMaxCoordinate, "force position");
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(engine::toB2(force), engine::toB2(point), true);
    } else {
        body_->ApplyForce(engine::toB2(force), engine::toB2(point), true);
        if (body_->GetType() == b2_dynamicBody) {
            module_->addPendingForce(
                *this, force,
                b2Cross(engine::toB2(point) - body_->GetWorldCenter(), engine::toB2(force)));
        }
    }
}

void Rigidbody2D::addRelativeForce(Vec2 localForce, ForceMode2D mode) {
    if (!body_ || !finite(localForce)) return;
    addForce(fromB2(body_->GetWorldVector(engine::toB2(localForce))), mode);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque)) return;
    torque = bounded(torque, -physics_limits::kMaxForce, physics_limits::kMaxForce, "torque");
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
        if (body_->GetType() == b2_dynamicBody) module_->addPendingForce(*this, {}, torque);
    }
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}
void Rigidbody2D::wakeUp() {
    if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

bool Rigidbody2D::isTouchingLayers(int layerMask) const {
    if (!body_) return false;
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        const bool mineIsA = c->GetFixtureA()->GetBody() == body_;
        const Collider2D* other =
            PhysicsWorld::colliderOf(mineIsA ? c->GetFixtureB() : c->GetFixtureA());
        if (other && ((static_cast<uint32_t>(layerMask) >> (other->layer() & 31)) & 1u))
            return true;
    }
    return false;
}

bool Rigidbody2D::isTouching(const Collider2D& other) const {
    if (!body_) return false;
    for (const b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (!c->IsTouching()) continue;
        if (PhysicsWorld::colliderOf(c->GetFixtureA()) == &other ||
            PhysicsWorld::colliderOf(c->GetFixtureB()) == &other) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
