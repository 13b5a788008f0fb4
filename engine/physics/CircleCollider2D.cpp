#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/ShapeSink.h"

namespace engine {

void CircleCollider2D::describe(Fields<CircleCollider2D>& f) {
    f.base<Collider2D>().property("radius", &CircleCollider2D::radius,
                                  &CircleCollider2D::readRadius);
}

void CircleCollider2D::readRadius(float r) {
    physics_limits::requireAbove(r, 0, physics_limits::kMaxLength, "a radius");
    setRadius(r);
}

void CircleCollider2D::setRadius(float r) {
    if (!physics_limits::usable(r, "CircleCollider2D", "radius")) return;
    r = physics_limits::clampLogged(std::abs(r), 0, physics_limits::kMaxLength, "CircleCollider2D",
                                    "radius");
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CircleCollider2D::buildShapes(ShapeSink& sink) const {
    sink.circle(offset(), radius_);
}

}  // namespace engine
