#pragma once

// Names of weapon objects that other code recognises, written once.
namespace game::WeaponNames {

// The knife teleport's part, which scores no hit.
inline constexpr const char* kSliceTeleportation = "Slice Teleportation";

}  // namespace game::WeaponNames
