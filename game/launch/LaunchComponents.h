#pragma once

namespace game {
// Rag-doll launch mode: launch controller, rag-doll body and limbs, effect pools, sounds, the
// play screen's countdown and live score. Adds this subsystem's component types to the
// engine's registry.
void registerLaunchComponents();
}  // namespace game
