/*
 * Starts a routine that waits and then loads the main scene; waiting on real time, it is not held
 * up by slowed game time.
 */
#include "game/launch/home/HomeQuickStart.h"

#include "engine/core/Runtime.h"
#include "game/launch/LaunchNames.h"

namespace game {

void HomeQuickStart::describe(engine::Fields<HomeQuickStart>& f) {
    f.field("delay", &HomeQuickStart::delay);
}

void HomeQuickStart::start() {
    startRoutine(open());
}

engine::Routine HomeQuickStart::open() {
    co_await engine::waitRealSeconds(delay);
    runtime().loadScene(launch_names::kSceneMain);
}

}  // namespace game
