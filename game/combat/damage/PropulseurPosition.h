#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Lifts a freshly placed object out of the ground: for its first 200 steps, every step its
// trigger overlaps ground ("sol" or "rebond") it rises half a unit per overlapping body. The
// object needs a dynamic body: the physics reports no overlap between a kinematic or static
// body and the (static) ground.
class PropulseurPosition : public engine::Behaviour {
public:
    int time = 200;

    static constexpr int kRest = -4;
    static constexpr float kLift = 0.5f;

    static void describe(engine::Fields<PropulseurPosition>& f);
    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider2D& other) override;
    void onTriggerStay(engine::Collider2D& other) override;

private:
    void lift(engine::Collider2D& other);
};

}  // namespace game
