#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "tests/game/match/arena/GameBeginFixture.h"

using gamebegin_fixture::Fight;

namespace {

// Two computer fighters on the arena with the low wall between the spawn points (value 8).
// Heading straight for each other, they used to end up pressed against the wall or draped on
// it, with feet that no longer landed, and the round went on for ever: these levels and seeds
// all did. Every round must now end within a minute.
TEST(RoundsEnd, ComputerFightersGetOverTheLowWall) {
    struct Case {
        int level;
        uint64_t seed;
    } cases[] = {{2, 1}, {3, 15}, {3, 19}, {6, 4}, {6, 10}, {8, 4}, {9, 3}, {9, 9}};
    constexpr int kMinute = 3000;
    for (const Case& c : cases) {
        Fight f(Fight::options(c.seed));
        f.gm->map = 8;
        f.gm->OnePlayer = true;
        f.gm->AiLevel = c.level;
        f.load();
        // The Blue fighter too is the computer's, as in a watched demo.
        for (game::PlayerDirection* pd : f.t->rt().findObjectsOfType<game::PlayerDirection>()) {
            if (pd->AI) continue;
            pd->AiMaster = true;
            pd->awake();
        }
        int steps = 0;
        while (f.gm->nombreParty == 0 && steps < kMinute) {
            f.t->steps(1);
            ++steps;
        }
        EXPECT_EQ(f.gm->nombreParty, 1) << "level " << c.level << ", seed " << c.seed;
    }
}

}  // namespace
