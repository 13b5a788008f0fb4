#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/ShapeSink.h"

namespace engine {

void EdgeCollider2D::describe(Fields<EdgeCollider2D>& f) {
    f.base<Collider2D>()
        .property("points", &EdgeCollider2D::points, &EdgeCollider2D::readPoints)
        .property("edgeRadius", &EdgeCollider2D::edgeRadius, &EdgeCollider2D::readEdgeRadius);
}

void EdgeCollider2D::readPoints(const std::vector<Vec2>& p) {
    if (p.size() < 2) throw FieldError("expected at least 2 points");
    if (p.size() > physics_limits::kMaxEdgePoints) {
        throw FieldError("expected at most " + std::to_string(physics_limits::kMaxEdgePoints) +
                         " points, got " + std::to_string(p.size()));
    }
    for (size_t i = 0; i < p.size(); ++i) {
        try {
            physics_limits::requireFinite(p[i], physics_limits::kMaxLength, "a point");
        } catch (FieldError& e) {
            e.prepend("[" + std::to_string(i) + "]");
            throw;
        }
    }
    setPoints(p);
}

void EdgeCollider2D::readEdgeRadius(float r) {
    physics_limits::requireAtLeast(r, 0, physics_limits::kMaxLength, "an edge radius");
    setEdgeRadius(r);
}

void EdgeCollider2D::setPoints(const std::vector<Vec2>& p) {
    for (Vec2 v : p) {
        if (!physics_limits::usable(v, "EdgeCollider2D", "point")) return;
    }
    if (p.size() > physics_limits::kMaxEdgePoints) {
        physics_limits::logOnce("EdgeCollider2D.points/count",
                                "EdgeCollider2D: ignoring a line of " + std::to_string(p.size()) +
                                    " points (at most " +
                                    std::to_string(physics_limits::kMaxEdgePoints) + ")");
        return;
    }
    points_ = p;
    for (Vec2& v : points_)
        v = physics_limits::clampLogged(v, physics_limits::kMaxLength, "EdgeCollider2D", "point");
    shapeChanged();
}

void EdgeCollider2D::setEdgeRadius(float r) {
    if (!physics_limits::usable(r, "EdgeCollider2D", "edge radius")) return;
    edgeRadius_ = physics_limits::clampLogged(std::abs(r), 0, physics_limits::kMaxLength,
                                              "EdgeCollider2D", "edge radius");
    shapeChanged();
}

void EdgeCollider2D::buildShapes(ShapeSink& sink) const {
    for (size_t i = 1; i < points_.size(); ++i) {
        sink.segment(points_[i - 1] + offset(), points_[i] + offset(), edgeRadius_);
    }
}

}  // namespace engine
