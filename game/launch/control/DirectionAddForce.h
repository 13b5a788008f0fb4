#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace game {

// The launch arrow of one pose. Its own object is the visible arrow: the launch force pushes
// along it, applied at the arrow's position, so an arrow off the body's centre starts a spin.
class DirectionAddForce : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> posEnd;    // the arrow's tip
    engine::Vec3 Direction;                    // unit vector from the arrow to its tip
    engine::Ref<engine::GameObject> PosStart;  // where this pose's body is placed
    float power = 0;                           // the launch force at full charge

    static void describe(engine::Fields<DirectionAddForce>& f);
    void awake() override;
};

}  // namespace game
