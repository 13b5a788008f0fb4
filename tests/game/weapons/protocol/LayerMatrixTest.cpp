/*
 * Loads the project's own settings file and checks its layer collision matrix against a table of
 * expected pairs. Each row names two layers, whether they should collide and the reason, and one
 * loop asks the settings about every row in both orders. No scene or physics step runs, so a
 * failure points at the collision settings or at how they are read, not at a weapon.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/assets/ProjectSettings.h"

namespace {

// The duel's layers: 8 / 11 bodies, 9 / 12 weapons and effects, 18 / 19 special attacks,
// 10 ground, 16 other solid objects, 20 untouchable.
TEST(LayerMatrix, OwnSideStaysApartTheTwoSidesMeetAndUntouchablePartsOnlyMeetTheArena) {
    const engine::ProjectSettings p =
        engine::ProjectSettings::load(engine::defaultAssetRoot() / "project.json");
    // The `why` text is used only in the failure message and plays no part in the check.
    struct Case {
        int a, b;
        bool collide;
        const char* why;
    };
    // Some reasons continue the row above: "and Red's" after 20/8 finishes the sentence about an
    // untouchable part, and an empty one shares the reason before it. Moving a row alone leaves
    // the check intact but makes its message misleading.
    const Case cases[] = {
        {8, 9, false, "Blue's weapon passes its own body and head"},
        {11, 12, false, "Red's weapon passes its own body and head"},
        {8, 18, false, "Blue's special attack passes its own body"},
        {11, 19, false, "Red's special attack passes its own body"},
        {9, 9, false, "Blue's weapon parts and shots do not jam"},
        {12, 12, false, "Red's weapon parts and shots do not jam"},
        {9, 18, false, "Blue's weapon layers are one side"},
        {12, 19, false, "Red's weapon layers are one side"},
        {8, 8, false, "a fighter's limbs swing across its own torso"},
        {11, 11, false, "the survival horde overlaps"},
        {9, 12, true, "weapons of the two sides clash"},
        {18, 12, true, "a Blue special attack still meets Red's weapon"},
        {9, 19, true, "and Red's special attack"},
        {18, 19, true, "two special attacks clash"},
        {9, 11, true, "Blue's weapon hits Red's body"},
        {12, 8, true, "Red's weapon hits Blue's body"},
        {18, 11, true, "Blue's special attack hits Red's body"},
        {19, 8, true, "Red's special attack hits Blue's body"},
        {8, 11, true, "the fighters push each other"},
        {20, 8, false, "an untouchable part passes Blue's body"},
        {20, 11, false, "and Red's"},
        {20, 9, false, "and Blue's weapons"},
        {20, 12, false, "and Red's weapons"},
        {20, 18, false, "and special attacks"},
        {20, 19, false, "of both sides"},
        {20, 20, false, "and other untouchable parts"},
        {20, 10, true, "an untouchable fighter still stands on the ground"},
        {20, 16, true, "and on solid objects"},
        {8, 10, true, "bodies stand on the ground"},
        {11, 10, true, ""},
        {9, 10, true, "weapons and shots hit the ground (an axe slam, an arrow in a wall)"},
        {12, 16, true, ""},
        {19, 10, true, ""},
        {0, 8, true, "the default layer meets fighters"},
    };
    // EXPECT rather than ASSERT lets one run list every wrong pair.
    for (const Case& c : cases) {
        EXPECT_EQ(p.layersCollide(c.a, c.b), c.collide) << c.a << "/" << c.b << ": " << c.why;
        // Swapping the arguments catches a one-sided answer, such as 9/11 colliding while 11/9
        // does not. For a layer paired with itself, both calls are the same.
        EXPECT_EQ(p.layersCollide(c.b, c.a), c.collide) << c.b << "/" << c.a << " (symmetric)";
    }
}

}  // namespace
