#pragma once

namespace game {
// Menus and match flow: match settings, duel menu, arena set-up, loadout, round end, start-up and
// scene flow, audio. Adds this subsystem's component types to the engine's registry; a name added
// twice stops start-up.
void registerMatchComponents();
}  // namespace game
