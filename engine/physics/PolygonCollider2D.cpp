#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/Box2dMath.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/ShapeSink.h"

namespace engine {
namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool isConvex(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    float sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        if (c == 0) continue;
        if (sign == 0) sign = c;
        if ((c > 0) != (sign > 0)) return false;
    }
    return true;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon.
template <class Emit>
void triangulate(std::vector<Vec2> p, Emit emit) {
    int guard = static_cast<int>(p.size() * p.size());
    while (p.size() > 3 && guard-- > 0) {
        const size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                empty = !insideTriangle(p[k], a, b, c);
            }
            if (!empty) continue;
            emit(a, b, c);
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was cut
    }
    if (p.size() == 3) emit(p[0], p[1], p[2]);
}

}  // namespace

void PolygonCollider2D::describe(Fields<PolygonCollider2D>& f) {
    f.base<Collider2D>().property("points", &PolygonCollider2D::points,
                                  &PolygonCollider2D::readPoints);
}

void PolygonCollider2D::readPoints(const std::vector<Vec2>& p) {
    if (p.size() < 3) throw FieldError("expected at least 3 points");
    if (p.size() > physics_limits::kMaxPolygonPoints) {
        throw FieldError("expected at most " + std::to_string(physics_limits::kMaxPolygonPoints) +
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
    if (std::abs(signedArea(p)) < 1e-6f) throw FieldError("the points enclose no area");
    setPoints(p);
}

void PolygonCollider2D::setPoints(const std::vector<Vec2>& p) {
    for (Vec2 v : p) {
        if (!physics_limits::usable(v, "PolygonCollider2D", "point")) return;
    }
    if (p.size() > physics_limits::kMaxPolygonPoints) {
        physics_limits::logOnce("PolygonCollider2D.points/count",
                                "PolygonCollider2D: ignoring an outline of " +
                                    std::to_string(p.size()) + " points (at most " +
                                    std::to_string(physics_limits::kMaxPolygonPoints) + ")");
        return;
    }
    points_ = p;
    for (Vec2& v : points_)
        v = physics_limits::clampLogged(v, physics_limits::kMaxLength, "PolygonCollider2D",
                                        "point");
    shapeChanged();
}

void PolygonCollider2D::buildShapes(ShapeSink& sink) const {
    if (points_.size() < 3) return;
    std::vector<Vec2> p;
    p.reserve(points_.size());
    for (Vec2 v : points_) p.push_back(v + offset());
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices) && isConvex(p)) {
        sink.convex(p.data(), static_cast<int>(p.size()));
        return;
    }
    triangulate(std::move(p), [&](Vec2 a, Vec2 b, Vec2 c) {
        const Vec2 tri[3] = {a, b, c};
        sink.convex(tri, 3);
    });
}

}  // namespace engine
