#pragma once

// The duel's physics layers, by the names assets/project.json gives them. Code names a layer
// only through these; a test holds them to the project file.
namespace game::DuelLayers {

inline constexpr int BlueBody = 8;      // the Blue fighter's bodies (both humans in survival)
inline constexpr int BlueWeapon = 9;    // Blue weapons and effects
inline constexpr int Ground = 10;       // the arena's ground and walls
inline constexpr int RedBody = 11;      // the Red fighter's bodies and the survival enemies
inline constexpr int RedWeapon = 12;    // Red weapons and effects
inline constexpr int Solid = 16;        // other solid objects
inline constexpr int BlueSpecial = 18;  // Blue parts during a special attack
inline constexpr int RedSpecial = 19;   // Red parts during a special attack
inline constexpr int Untouchable = 20;  // parts that touch no fighter, and explosions

// The bit of a layer in a collider mask.
constexpr int bit(int layer) {
    return 1 << layer;
}

}  // namespace game::DuelLayers
