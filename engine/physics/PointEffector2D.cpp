#include "engine/physics/PointEffector2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void PointEffector2D::describe(Fields<PointEffector2D>& f) {
    f.base<Effector2D>()
        .field("forceMagnitude", &PointEffector2D::forceMagnitude)
        .field("forceMode", &PointEffector2D::forceMode)
        .field("distanceScale", &PointEffector2D::distanceScale)
        .field("forceSource", &PointEffector2D::forceSource)
        .field("forceTarget", &PointEffector2D::forceTarget);
}

void PointEffector2D::apply(const Collider2D& source, const Collider2D& target, Rigidbody2D& body) {
    b2Body* b = body.body();
    const Vec2 from =
        forceSource == EffectorSelection2D::Collider
            ? colliderCenter(source)
            : (source.attachedRigidbody() ? source.attachedRigidbody()->worldCenterOfMass()
                                          : transform().position().xy());
    const Vec2 at = forceTarget == EffectorSelection2D::Collider ? colliderCenter(target)
                                                                 : fromB2(b->GetWorldCenter());
    const Vec2 d = at - from;
    const float dist = d.length() * std::abs(distanceScale);
    // Right on the source there is no direction to push in.
    if (d.length() > 1e-5f) {
        if (!physics_limits::usable(forceMagnitude, "PointEffector2D", "force")) return;
        float magnitude =
            physics_limits::clampLogged(forceMagnitude, -physics_limits::kMaxForce,
                                        physics_limits::kMaxForce, "PointEffector2D", "force");
        const float r = std::max(dist, 1e-3f);
        if (forceMode == EffectorForceMode2D::InverseLinear) magnitude /= r;
        if (forceMode == EffectorForceMode2D::InverseSquared) magnitude /= r * r;
        const Vec2 force = physics_limits::clampLogged(
            d.normalized() * magnitude, physics_limits::kMaxForce, "PointEffector2D", "force");
        if (finite(force)) {
            if (forceTarget == EffectorSelection2D::Collider) {
                b->ApplyForce(toB2(force), toB2(at), true);
            } else {
                b->ApplyForceToCenter(toB2(force), true);
            }
        }
    }
    applyDrag(body);
}

}  // namespace engine
