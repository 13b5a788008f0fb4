#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Switches its object off a set number of fixed steps after it was switched on (the fighter's
// shield, short-lived effects).
class DestroyInTime : public engine::Behaviour {
public:
    int time = 0;
    int timeToDesactive = 0;

    static void describe(engine::Fields<DestroyInTime>& f);
    void onEnable() override;
    void fixedUpdate() override;

private:
    // The step it was switched on in does not count, whether or not the step's pass still
    // reaches it after the switch: its life is the same on every use.
    int64_t enabledStep_ = -1;
};

}  // namespace game
