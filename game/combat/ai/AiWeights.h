#pragma once

namespace game {

// What the computer opponent does for the next half second.
enum class AiChoice { Chase, Wander, Crouch, Jump, Idle };

// The decision weights of the computer opponent for a level 1 to 9: how often it chases,
// wanders, holds the stick down (shield), holds it up (power jump) or stands idle, and how
// often a chase ends with letting go of the stick (the weapon's special attack).
struct AiWeights {
    int R_Cherche = 0;
    int R_Random = 0;
    int R_Shield = 0;
    int R_Jump = 0;
    int R_Ability = 0;
    int R_Rienfaire = 0;

    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 9;
    static int clampLevel(int level);

    // The weights a controller takes when it is made.
    static AiWeights forLevel(int level);
    // The low levels never charge a shield and seldom let go; the middle ones never shield.
    // Applied before every decision, over whatever the fields hold.
    void applyLevelRules(int level);
    // The sum the draw runs over (the ability weight is drawn separately).
    int total() const { return R_Cherche + R_Random + R_Shield + R_Jump + R_Rienfaire; }
    // The choice for a draw a in [0, total()): the first running sum that a does not exceed.
    AiChoice choose(int a) const;
};

}  // namespace game
