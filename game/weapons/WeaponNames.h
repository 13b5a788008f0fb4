#pragma once

// Names of weapon objects that other code recognises, written once.
namespace game::WeaponNames {

// The knife teleport's part, which scores no hit.
inline constexpr const char* kSliceTeleportation = "Slice Teleportation";

// The archer's other arm, which draws the bow's string: the upper arm, the forearm and the hand
// (the same names on both fighters).
inline constexpr const char* kBowDrawArm = "Bras 2";
inline constexpr const char* kBowDrawForearm = "AvantBras 2";
inline constexpr const char* kBowDrawHand = "Main 2";

}  // namespace game::WeaponNames

namespace game::WeaponNames {

// The fighters' torsos, which a teleport carries to its landing point.
inline constexpr const char* kBlueTorso = "Corps";
inline constexpr const char* kRedTorso = "Corps d";

}  // namespace game::WeaponNames
