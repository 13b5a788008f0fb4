#pragma once

namespace game {

// What one hit on a limb does, from the reaction force its joint needed at the moment of
// contact: the overlay's alpha (0..255), the points it adds to the live score and whether it
// breaks a bone. A force of `maxForce` or more is a full-strength hit.
struct LimbHit {
    int alpha = 0;
    int score = 0;
    bool bone = false;

    static LimbHit of(float force, float maxForce, bool intro);
};

// Thresholds of the hit effects on the overlay's alpha.
inline constexpr int kBoneAlpha = 219;   // above it a bone breaks
inline constexpr int kBloodAlpha = 180;  // from it blood shows
inline constexpr int kDustAlpha = 120;   // from it a hit on the course raises dust

}  // namespace game
