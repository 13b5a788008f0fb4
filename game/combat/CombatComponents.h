#pragma once

namespace game {
// Fighters and combat: controller and computer opponent, health, contact damage and body parts,
// sticks, camera and slow motion. Adds this subsystem's component types to the engine's registry; a
// name added twice stops start-up.
void registerCombatComponents();
}  // namespace game
