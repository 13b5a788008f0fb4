#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class FixedJoint2D;
}

namespace game {

// On a rider that holds its vehicle: the welds of its hands, which let go when pulled harder
// than `breakForceARM`.
class RigidbodyContact : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::FixedJoint2D>> fixedJoint2DARM;
    float breakForceARM = 0;

    static void describe(engine::Fields<RigidbodyContact>& f);
    void awake() override;
};

}  // namespace game
