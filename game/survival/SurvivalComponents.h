#pragma once

namespace game {

// Adds the survival arena's component types (course, spawners, hazards) to the registry.
void registerSurvivalComponents();

}  // namespace game
