#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/match/settings/GameManager.h"
#include "game/weapons/protocol/Sword.h"
#include "tests/support/TestRuntime.h"

namespace {

// In a watched demo both fighters are the computer's: the Blue one's weapon takes its aim from
// its own controller, as the Red one's does, so both sides' specials fire.
TEST(ComputerWeapons, BothSidesOfADemoFireTheirSpecials) {
    testing_support::TestRuntime t(
        {.assetRoot = {}, .physics = true, .presentation = false, .seed = 4});
    t.rt().platform().setFlag("demo");
    engine::GameObject* g = t.rt().createObject("GameManager");
    auto* gm = g->addComponent<game::GameManager>();
    gm->weaponB = gm->weaponR = 1;  // swords: a thrust shows as RecupHit
    gm->map = 0;
    gm->AiLevel = 7;  // level 1 lets go of the stick in one chase out of fifty
    t.rt().dontDestroyOnLoad(g);
    t.load("duel");
    bool thrust[2] = {false, false};
    for (int step = 0; step < 6000 && !(thrust[0] && thrust[1]); ++step) {
        t.steps(1);
        for (auto* s : t.rt().findObjectsOfType<game::Sword>(false)) {
            if (s->RecupHit > 0) thrust[s->PlayerOneOrTwo ? 1 : 0] = true;
        }
    }
    EXPECT_TRUE(thrust[0]) << "the Blue computer's sword never thrust";
    EXPECT_TRUE(thrust[1]) << "the Red computer's sword never thrust";
}

}  // namespace
