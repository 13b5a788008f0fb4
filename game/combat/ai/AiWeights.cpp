#include "game/combat/ai/AiWeights.h"

#include <algorithm>

namespace game {

int AiWeights::clampLevel(int level) {
    return std::clamp(level, kMinLevel, kMaxLevel);
}

AiWeights AiWeights::forLevel(int level) {
    const int l = clampLevel(level);
    AiWeights w;
    w.R_Cherche = 11 * l + 5;
    w.R_Random = 27 - 3 * l;
    w.R_Shield = 3 * l + 3;
    w.R_Jump = 2 * l;
    w.R_Ability = l * l + 15;
    w.R_Rienfaire = 4 * (9 - l);
    return w;
}

void AiWeights::applyLevelRules(int level) {
    if (level <= 3) {
        R_Ability = 1;
        R_Shield = 1;
    } else if (level <= 6) {
        R_Shield = 1;
    }
}

AiChoice AiWeights::choose(int a) const {
    int sum = R_Cherche;
    if (a <= sum) return AiChoice::Chase;
    sum += R_Random;
    if (a <= sum) return AiChoice::Wander;
    sum += R_Shield;
    if (a <= sum) return AiChoice::Crouch;
    sum += R_Jump;
    if (a <= sum) return AiChoice::Jump;
    return AiChoice::Idle;
}

}  // namespace game
