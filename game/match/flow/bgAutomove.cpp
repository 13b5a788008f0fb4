#include "game/match/flow/bgAutomove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void bgAutomove::describe(engine::Fields<bgAutomove>& f) {
    f.field("target", &bgAutomove::target).field("smoother", &bgAutomove::smoother);
}

void bgAutomove::fixedUpdate() {
    if (!target) return;
    const engine::Vec3 t = target->transform().position();
    // Inside a fixed step the delta time is the step length.
    const float dt = runtime().time().deltaTime();
    transform().setPosition(slerpPoint(transform().position(), {t.x, t.y, 0}, smoother * dt));
}

engine::Vec3 slerpPoint(engine::Vec3 from, engine::Vec3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = from.length(), lb = to.length();
    if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
    const engine::Vec3 a = from * (1 / la), b = to * (1 / lb);
    float dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // The direction orthogonal to a in the plane of a and b.
    engine::Vec3 rel = b - a * dot;
    const float rl = rel.length();
    engine::Vec3 dir = a;
    if (rl > 1e-6f) {
        rel = rel * (1 / rl);
        dir = a * std::cos(theta) + rel * std::sin(theta);
    } else if (dot < 0) {
        // Opposite directions: any arc will do; a straight blend keeps it stable.
        return from + (to - from) * t;
    }
    return dir * (la + (lb - la) * t);
}

}  // namespace game
