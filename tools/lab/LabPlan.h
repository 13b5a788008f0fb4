#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lab/LabRound.h"

namespace lab {

// What a lab run plays, as the command line gave it.
struct LabOptions {
    std::vector<int> weapons;        // weapon indices; empty: every weapon
    std::vector<int> arenas;         // arena values; empty: a random arena per round
    std::vector<int> levelsBlue{5};  // computer levels of the Blue side
    std::vector<int> levelsRed{5};   // and of the Red side
    bool healthBars = false;
    int rounds = 4;        // rounds per pairing and side
    int stepLimit = 3000;  // fixed steps before a round is called a draw (60 s)
    uint64_t seed = 1;
    int jobs = 0;  // 0: one per core
    std::string out = "lab-out";
    bool levelsReport = false;  // --levels: every level against every level
};

// The arena values a duel can be fought in with or without health bars (21 is the menu's
// "random", 22 needs the bars and 31 is never drawn with them).
std::vector<int> duelArenas(bool healthBars);

// Every round of the run in a fixed order, each with its own seed drawn from the run's seed and
// its position, so the tables do not depend on how many workers play them. Weapon mode: every
// ordered pair of weapons (row on the Blue side, column on the Red) at every pair of levels.
// Levels mode: every ordered pair of levels 1..9, weapons drawn from the list per round.
std::vector<RoundSetup> planRounds(const LabOptions& o);

// The seed of round `index` in a run seeded `seed` (SplitMix64).
uint64_t roundSeed(uint64_t seed, int index);

}  // namespace lab
