#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Runtime.h"
#include "game/match/settings/GameManager.h"
#include "game/weapons/melee/Lancier.h"
#include "game/weapons/melee/SCi.h"
#include "tests/support/TestRuntime.h"

namespace {

// How many specials the Blue and the Red weapon of type W fired this step: a cool-down is at
// its full length only in the step of a release.
template <class W>
void countSpecials(engine::Runtime& rt, int (&fired)[2]) {
    for (W* w : rt.findObjectsOfType<W>(false)) {
        if (w->Cooldown == W::kCooldown) ++fired[w->PlayerOneOrTwo ? 1 : 0];
    }
}

// A watched demo against the sword, seeded: the computer holding the javelins or the saw, on
// either side, fires its special, and again in later rounds.
class ComputerAgainstTheSword : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(ComputerAgainstTheSword, FiresItsSpecialRoundAfterRound) {
    const auto [weapon, red] = GetParam();
    testing_support::TestRuntime t(
        {.assetRoot = {}, .physics = true, .presentation = false, .seed = 11});
    t.rt().platform().setFlag("demo");
    engine::GameObject* g = t.rt().createObject("GameManager");
    auto* gm = g->addComponent<game::GameManager>();
    gm->weaponB = red ? 1 : weapon;
    gm->weaponR = red ? weapon : 1;
    gm->map = 0;
    gm->AiLevel = 5;
    t.rt().dontDestroyOnLoad(g);
    t.load("duel");
    int fired[2] = {0, 0};
    for (int step = 0; step < 8000 && fired[red ? 1 : 0] < 3; ++step) {
        t.steps(1);
        if (weapon == 24) {
            countSpecials<game::Lancier>(t.rt(), fired);
        } else {
            countSpecials<game::SCi>(t.rt(), fired);
        }
    }
    EXPECT_GE(fired[red ? 1 : 0], 3) << "weapon " << weapon << (red ? " (Red)" : " (Blue)");
    EXPECT_EQ(fired[red ? 0 : 1], 0) << "the sword side holds no such weapon";
}

INSTANTIATE_TEST_SUITE_P(JavelinAndSaw, ComputerAgainstTheSword,
                         ::testing::Combine(::testing::Values(24, 18), ::testing::Bool()));

}  // namespace
