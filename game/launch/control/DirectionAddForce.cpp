/*
 * Works out the arrow's direction once, on waking, from its own position and its tip's. Moving
 * either of them later does not update it.
 */
#include "game/launch/control/DirectionAddForce.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

void DirectionAddForce::describe(engine::Fields<DirectionAddForce>& f) {
    f.field("posEnd", &DirectionAddForce::posEnd)
        .field("Direction", &DirectionAddForce::Direction)
        .field("PosStart", &DirectionAddForce::PosStart)
        .field("power", &DirectionAddForce::power);
}

void DirectionAddForce::awake() {
    if (!posEnd) return;
    const engine::Vec3 d = posEnd->transform().position() - transform().position();
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Points that coincide have length zero and would divide by zero, so they get a default
    // vector; an offset of (3, 4, 0) gives (0.6, 0.8, 0).
    Direction = len > 0 ? engine::Vec3{d.x / len, d.y / len, d.z / len} : engine::Vec3{};
}

}  // namespace game
