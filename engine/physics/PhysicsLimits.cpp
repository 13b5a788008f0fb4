#include "engine/physics/PhysicsLimits.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/JointTypes.h"
#include "engine/reflect/FieldError.h"

namespace engine::physics_limits {
namespace {
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
struct Logged {
    std::mutex mutex;
    std::set<std::string, std::less<>> keys;
};
Logged& logged() {
    static Logged l;
    return l;
}
}  // namespace

void requireFinite(float v, float limit, const char* what) {
    if (!(std::abs(v) <= limit)) {
        throw FieldError(std::string("expected ") + what + " between -" + number(limit) + " and " +
                         number(limit));
    }
}

void requireFinite(Vec2 v, float limit, const char* what) {
    if (!(std::abs(v.x) <= limit) || !(std::abs(v.y) <= limit)) {
        throw FieldError(std::string("expected ") + what + " with x and y between -" +
                         number(limit) + " and " + number(limit));
    }
}

void requireAtLeast(float v, float lo, float hi, const char* what) {
    if (!(v >= lo && v <= hi)) {
        throw FieldError(std::string("expected ") + what + " from " + number(lo) + " to " +
                         number(hi));
    }
}

void requireAbove(float v, float lo, float hi, const char* what) {
    if (!(v > lo && v <= hi)) {
        throw FieldError(std::string("expected ") + what + " above " + number(lo) + ", at most " +
                         number(hi));
    }
}

void requireMotor(const JointMotor2D& m) {
    try {
        requireFinite(m.motorSpeed, kMaxSpeed, "a motor speed");
    } catch (FieldError& e) {
        e.prepend(".motorSpeed");
        throw;
    }
    try {
        requireAtLeast(m.maxMotorTorque, 0, kMaxForce, "a motor torque");
    } catch (FieldError& e) {
        e.prepend(".maxMotorTorque");
        throw;
    }
}

void requireLimits(const JointAngleLimits2D& l) {
    try {
        requireFinite(l.min, kMaxAngle, "an angle");
    } catch (FieldError& e) {
        e.prepend(".min");
        throw;
    }
    try {
        requireFinite(l.max, kMaxAngle, "an angle");
    } catch (FieldError& e) {
        e.prepend(".max");
        throw;
    }
    if (l.min > l.max) {
        throw FieldError("expected min at most max, got min " + number(l.min) + " and max " +
                         number(l.max));
    }
}

void requireSuspension(const JointSuspension2D& s) {
    const std::pair<const char*, float> parts[] = {{".dampingRatio", s.dampingRatio},
                                                   {".frequency", s.frequency}};
    for (auto& [name, v] : parts) {
        try {
            requireAtLeast(v, 0, kMaxFactor, "a value");
        } catch (FieldError& e) {
            e.prepend(name);
            throw;
        }
    }
    try {
        requireFinite(s.angle, kMaxAngle, "an angle");
    } catch (FieldError& e) {
        e.prepend(".angle");
        throw;
    }
}

JointMotor2D clampLogged(JointMotor2D m, std::string_view owner) {
    m.motorSpeed = clampLogged(m.motorSpeed, -kMaxSpeed, kMaxSpeed, owner, "motor speed");
    m.maxMotorTorque = clampLogged(m.maxMotorTorque, -kMaxForce, kMaxForce, owner, "motor torque");
    return m;
}

JointAngleLimits2D clampLogged(JointAngleLimits2D l, std::string_view owner) {
    l.min = clampLogged(l.min, -kMaxAngle, kMaxAngle, owner, "limit");
    l.max = clampLogged(l.max, -kMaxAngle, kMaxAngle, owner, "limit");
    return l;
}

JointSuspension2D clampLogged(JointSuspension2D s, std::string_view owner) {
    s.dampingRatio =
        clampLogged(s.dampingRatio, -kMaxFactor, kMaxFactor, owner, "suspension damping");
    s.frequency = clampLogged(s.frequency, -kMaxFactor, kMaxFactor, owner, "suspension frequency");
    s.angle = clampLogged(s.angle, -kMaxAngle, kMaxAngle, owner, "suspension angle");
    return s;
}

bool placeable(Vec2 p, float angleRadians) {
    return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate &&
           std::abs(angleRadians) <= kMaxAngle;
}

void logOnce(std::string_view key, std::string_view text) {
    {
        std::lock_guard lock(logged().mutex);
        if (!logged().keys.emplace(key).second) return;
    }
    Log::error(text);
}

void forgetLogged() {
    std::lock_guard lock(logged().mutex);
    logged().keys.clear();
}

bool usable(float v, std::string_view owner, const char* what) {
    if (std::isfinite(v)) return true;
    logOnce(std::string(owner) + "." + what + "/nonfinite",
            std::string(owner) + ": ignoring a non-finite " + what);
    return false;
}

bool usable(Vec2 v, std::string_view owner, const char* what) {
    return usable(v.x, owner, what) && usable(v.y, owner, what);
}

float clampLogged(float v, float lo, float hi, std::string_view owner, const char* what) {
    if (v >= lo && v <= hi) return v;
    if (std::isnan(v)) v = 0;  // callers test usable() first; this only keeps NaN out
    logOnce(std::string(owner) + "." + what + "/range",
            std::string(owner) + ": " + what + " " + number(v) + " is outside " + number(lo) +
                ".." + number(hi) + ", clamped");
    return std::clamp(v, lo, hi);
}

Vec2 clampLogged(Vec2 v, float limit, std::string_view owner, const char* what) {
    return {clampLogged(v.x, -limit, limit, owner, what),
            clampLogged(v.y, -limit, limit, owner, what)};
}

}  // namespace engine::physics_limits
