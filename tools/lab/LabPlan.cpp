/*
 * Lays out the rounds of a lab run as one flat list before any is played. planRounds walks level
 * pairs or weapon pairs in nested loops and numbers the rounds with one running index; setupFor
 * turns that index into a seed, from which unlisted arenas and, in levels mode, the weapons are
 * picked. The plan depends on the options alone, so reordering the loops gives pairings other
 * seeds.
 */
#include "tools/lab/LabPlan.h"

#include "tools/lab/LabWeapons.h"

namespace lab {

uint64_t roundSeed(uint64_t seed, int index) {
    // Unsigned arithmetic wraps by definition, so any seed is valid; the + 1 makes round 0 differ
    // from the bare seed.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<int> duelArenas(bool healthBars) {
    std::vector<int> v;
    for (int a = 0; a <= 31; ++a) {
        if (a == 21) continue;
        if (healthBars && a == 31) continue;
        if (!healthBars && a == 22) continue;
        v.push_back(a);
    }
    return v;
}

namespace {

std::vector<int> weaponList(const LabOptions& o) {
    if (!o.weapons.empty()) return o.weapons;
    std::vector<int> all;
    for (auto& w : allWeapons()) all.push_back(w.index);
    return all;
}

// The round's arena: the listed ones in turn, or one drawn from the round's seed.
int arenaFor(const LabOptions& o, uint64_t seed, int roundInPairing) {
    // Counts within the pairing, so each pairing meets the same arenas: two listed and four rounds
    // give first, second, first, second.
    if (!o.arenas.empty()) return o.arenas[static_cast<size_t>(roundInPairing) % o.arenas.size()];
    auto all = duelArenas(o.healthBars);
    return all[static_cast<size_t>((seed >> 17) % all.size())];
}

RoundSetup setupFor(const LabOptions& o, int index, int roundInPairing) {
    RoundSetup s;
    s.index = index;
    s.seed = roundSeed(o.seed, index);
    s.arena = arenaFor(o, s.seed, roundInPairing);
    s.healthBars = o.healthBars;
    s.stepLimit = o.stepLimit;
    return s;
}

}  // namespace

std::vector<RoundSetup> planRounds(const LabOptions& o) {
    std::vector<RoundSetup> plan;
    const auto weapons = weaponList(o);
    int index = 0;
    if (o.levelsReport) {
        for (int lb = 1; lb <= 9; ++lb) {
            for (int lr = 1; lr <= 9; ++lr) {
                for (int r = 0; r < o.rounds; ++r) {
                    RoundSetup s = setupFor(o, index++, r);
                    s.levelB = lb;
                    s.levelR = lr;
                    // The shifts by 3 and 11, and 17 for the arena, start at different bits of one
                    // seed, so the three picks do not simply follow each other.
                    s.weaponB = weapons[static_cast<size_t>((s.seed >> 3) % weapons.size())];
                    s.weaponR = weapons[static_cast<size_t>((s.seed >> 11) % weapons.size())];
                    plan.push_back(s);
                }
            }
        }
        return plan;
    }
    for (int lb : o.levelsBlue) {
        for (int lr : o.levelsRed) {
            for (int wb : weapons) {
                for (int wr : weapons) {
                    for (int r = 0; r < o.rounds; ++r) {
                        RoundSetup s = setupFor(o, index++, r);
                        s.weaponB = wb;
                        s.weaponR = wr;
                        s.levelB = lb;
                        s.levelR = lr;
                        plan.push_back(s);
                    }
                }
            }
        }
    }
    return plan;
}

}  // namespace lab
