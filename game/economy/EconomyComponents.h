#pragma once

namespace game {
// Economy and rewards.
// Adds this subsystem's component types to the engine's registry; a name added twice stops
// start-up.
void registerEconomyComponents();
}  // namespace game
