#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Routine.h"

namespace game {

// Plays the launch mode by itself, launch after launch: a random pose, a random hold of the
// launch button, then a wait for the run to end (or `maxRunSeconds`) and a reset. Used by the
// demo, so the mode can be watched and soaked without a player.
class LaunchAutoPlay : public engine::Behaviour {
public:
    float maxRunSeconds = 25;
    int runs = 0;  // launches made

    static void describe(engine::Fields<LaunchAutoPlay>& f);
    void start() override;

private:
    engine::Routine play();
};

}  // namespace game
