#include "engine/physics/Joint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Joint2D::~Joint2D() {
    if (module_) {
        destroyJoint();
        module_->removeJoint(*this);
    }
}

void Joint2D::describe(Fields<Joint2D>& f) {
    f.field("connectedBody", &Joint2D::connectedBody)
        .property("enableCollision", &Joint2D::enableCollision, &Joint2D::setEnableCollision)
        .property("breakForce", &Joint2D::breakForceLimit, &Joint2D::readBreakForce)
        .property("breakTorque", &Joint2D::breakTorqueLimit, &Joint2D::readBreakTorque)
        .readOnly("broken", &Joint2D::broken);
}

void Joint2D::readBreakForce(ForceLimit f) {
    setBreakForce(f.value);
}
void Joint2D::readBreakTorque(ForceLimit f) {
    setBreakTorque(f.value);
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return gameObject().getComponent<Rigidbody2D>();
}

void Joint2D::setConnectedBody(Rigidbody2D* rb) {
    connectedBody = rb;
    if (joint_ || isActiveAndEnabled()) rebuild();
}

void Joint2D::setEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    if (joint_) rebuild();
}

void Joint2D::setBreakForce(float f) {
    if (std::isnan(f)) return;
    breakForce_.value = std::max(0.0f, f);
}

void Joint2D::setBreakTorque(float t) {
    if (std::isnan(t)) return;
    breakTorque_.value = std::max(0.0f, t);
}

Vec2 Joint2D::reactionForce() const {
    if (!joint_ || !module_) return {};
    return fromB2(joint_->GetReactionForce(1.0f / module_->lastStepLength()));
}

float Joint2D::reactionTorque() const {
    if (!joint_ || !module_) return 0;
    return joint_->GetReactionTorque(1.0f / module_->lastStepLength());
}

void Joint2D::onEnable() {
    if (!module_) module_ = runtime().module<PhysicsWorld>();
    if (!module_ || broken_) return;
    if (!registered_) {
        registered_ = true;
        module_->addJoint(*this);
    }
    rebuild();
}

void Joint2D::onDisable() {
    destroyJoint();
}

void Joint2D::onDestroy() {
    destroyJoint();
    if (module_) module_->removeJoint(*this);
    registered_ = false;
    module_ = nullptr;
}

void Joint2D::destroyJoint() {
    if (joint_ && module_) module_->destroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::jointGone() {
    joint_ = nullptr;
}

void Joint2D::worldGone() {
    joint_ = nullptr;
    module_ = nullptr;
}

void Joint2D::breakNow() {
    destroyJoint();
    broken_ = true;
    runtime().destroy(this);
}

void Joint2D::rebuild() {
    destroyJoint();
    createdWith_ = connectedBody.get();
    if (!module_ || broken_ || !isActiveAndEnabled() || module_->inStep()) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own) {
        Log::error(std::string(typeName()) + " on '" + gameObject().path() +
                   "' needs a Rigidbody2D on its object");
        return;
    }
    b2Body* ownBody = own->ensureBody();
    Rigidbody2D* other = connectedBody.get();
    b2Body* otherBody = other ? other->ensureBody() : module_->groundBody();
    if (!ownBody || !otherBody) return;
    if (otherBody == ownBody) {
        Log::error(std::string(typeName()) + " on '" + gameObject().path() +
                   "' is connected to its own body");
        return;
    }
    joint_ = create(*module_, *own, otherBody, other);
    if (joint_) {
        joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
        afterCreate();
    }
}

}  // namespace engine
