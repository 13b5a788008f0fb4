#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"

namespace game {

// A background that trails its target with a soft lag.
class bgAutomove : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float smoother = 1;

    static void describe(engine::Fields<bgAutomove>& f);
    void fixedUpdate() override;
};

// Spherical interpolation of two points seen as vectors from the origin: the direction turns
// along the arc, the length changes linearly. t is clamped to 0..1.
engine::Vec3 slerpPoint(engine::Vec3 from, engine::Vec3 to, float t);

}  // namespace game
