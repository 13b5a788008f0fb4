#include "engine/physics/AreaEffector2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2dMath.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void AreaEffector2D::describe(Fields<AreaEffector2D>& f) {
    f.base<Effector2D>()
        .field("forceAngle", &AreaEffector2D::forceAngle)
        .field("useGlobalAngle", &AreaEffector2D::useGlobalAngle)
        .field("forceMagnitude", &AreaEffector2D::forceMagnitude)
        .field("forceTarget", &AreaEffector2D::forceTarget);
}

void AreaEffector2D::apply(const Collider2D&, const Collider2D& target, Rigidbody2D& body) {
    const float angle = useGlobalAngle ? forceAngle : forceAngle + transform().rotation();
    if (!physics_limits::usable(forceMagnitude, "AreaEffector2D", "force")) return;
    const Vec2 force =
        rotateDeg({1, 0}, angle) *
        physics_limits::clampLogged(forceMagnitude, -physics_limits::kMaxForce,
                                    physics_limits::kMaxForce, "AreaEffector2D", "force");
    b2Body* b = body.body();
    if (finite(force)) {
        if (forceTarget == EffectorSelection2D::Collider) {
            b->ApplyForce(toB2(force), toB2(colliderCenter(target)), true);
        } else {
            b->ApplyForceToCenter(toB2(force), true);
        }
    }
    applyDrag(body);
}

}  // namespace engine
