#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/ShapeSink.h"

namespace engine {

void BoxCollider2D::describe(Fields<BoxCollider2D>& f) {
    f.base<Collider2D>().property("size", &BoxCollider2D::size, &BoxCollider2D::readSize);
}

void BoxCollider2D::readSize(Vec2 s) {
    physics_limits::requireAbove(s.x, 0, physics_limits::kMaxLength, "a width");
    physics_limits::requireAbove(s.y, 0, physics_limits::kMaxLength, "a height");
    setSize(s);
}

void BoxCollider2D::setSize(Vec2 s) {
    if (!physics_limits::usable(s, "BoxCollider2D", "size")) return;
    s = physics_limits::clampLogged({std::abs(s.x), std::abs(s.y)}, physics_limits::kMaxLength,
                                    "BoxCollider2D", "size");
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

void BoxCollider2D::buildShapes(ShapeSink& sink) const {
    sink.box(offset(), size_);
}

}  // namespace engine
