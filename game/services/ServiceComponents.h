#pragma once

namespace game {
// Platform services bridge.
// Adds this subsystem's component types to the engine's registry; a name added twice stops
// start-up.
void registerServiceComponents();
}  // namespace game
