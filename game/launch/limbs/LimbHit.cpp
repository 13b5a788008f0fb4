#include "game/launch/limbs/LimbHit.h"

namespace game {

namespace {
constexpr float kScoredForce = 200;  // lighter hits score nothing
constexpr float kScoreShare = 0.1f;
constexpr float kFullScoreShare = 0.2f;
}  // namespace

LimbHit LimbHit::of(float force, float maxForce, bool intro) {
    LimbHit h;
    if (force < maxForce) {
        h.alpha = static_cast<int>(force / maxForce * 255);
        if (force > kScoredForce && !intro) h.score = static_cast<int>(force * kScoreShare);
    } else {
        h.alpha = 255;
        if (!intro) h.score = static_cast<int>(force * kFullScoreShare);
    }
    h.bone = h.alpha > kBoneAlpha;
    return h;
}

}  // namespace game
