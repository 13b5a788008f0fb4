/*
 * Resets the mode's shared values and publishes them to the state dump.
 */
#include "game/launch/control/BadLogic.h"

#include "engine/core/Runtime.h"

namespace game {

void BadLogic::resetAll() {
    // These repeat the header's initialisers, so change both together or a reset will differ from
    // a fresh process.
    maxForce = 3000;
    powerEject = 4000;
    nameMap = 0;
    playing = false;
    pause = false;
}

void BadLogic::registerStatics() {
    engine::Runtime::addStatics("BadLogic", [] {
        return engine::Json{{"maxForce", maxForce},
                            {"powerEject", powerEject},
                            {"nameMap", nameMap},
                            {"playing", playing},
                            {"pause", pause}};
    });
}

}  // namespace game
