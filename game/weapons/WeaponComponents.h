#pragma once

namespace game {
// Weapons: the shared protocol and every weapon controller.
// Adds this subsystem's component types to the engine's registry; a name added twice stops
// start-up.
void registerWeaponComponents();
}  // namespace game
