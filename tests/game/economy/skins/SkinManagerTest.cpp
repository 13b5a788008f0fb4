/*
 * Checks which skins count as won and when the lock icons show it. The won skins are a bit mask
 * stored under the setting "skin", and a skin is won when the bit numbered by its UnlockNum is
 * set. SkinManager reads the mask and revisits the skins on a timer, so the tests store the mask
 * before loading and then run enough 1/60 s frames to cross the next pass. The arithmetic on the
 * mask is also checked alone, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/economy/skins/SkinManager.h"
#include "game/match/menu/SkinBleu.h"
#include "game/match/menu/SkinRouge.h"
#include "game/match/settings/GameManager.h"
#include "tests/game/match/menu/MenuFixture.h"

using game::SkinManager;
using menu_fixture::gm;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

class SkinLocks : public ::testing::Test {
protected:
    void SetUp() override {
        menu_fixture::writeMenuAssets(assets);
        // Blue skins unlocked by bits 0..3; a shorter Red list, to show the sides stand alone.
        std::string skins;
        for (int k = 0; k < 4; ++k) {
            skins += R"(, { "name": "B)" + std::to_string(k) +
                     R"(", "components": [ { "type": "SpriteRenderer" },
                { "type": "SkinBleu", "num": )" +
                     std::to_string(k) + R"(, "UnlockNum": )" + std::to_string(k) + " } ] }";
        }
        // The first and only Red skin waits for bit 3, not bit 0, so list position and bit number
        // differ and a mix-up of the two would show.
        skins += R"(, { "name": "R0", "components": [ { "type": "SpriteRenderer" },
                { "type": "SkinRouge", "num": 0, "UnlockNum": 3 } ] })";
        // Each entry in skins starts with a comma, which lets the text follow the "Skins" object
        // directly; the last piece closes the array and the scene.
        assets.writeScene("Locks", R"({ "scene": "Locks", "objects": [
          { "name": "Main Camera", "components": [ { "type": "Camera" } ] },
          { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
          { "name": "Lock B", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Lock R", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Skins", "components": [ { "type": "SkinManager", "VerrouBleu": "Lock B", "VerrouRouge": "Lock R" } ] })" +
                                       skins + "] }");
    }
    // By name, shown or hidden.
    static engine::GameObject* any(TestRuntime& t, const std::string& name) {
        engine::GameObject* found = nullptr;
        t.rt().forEachObject([&](engine::GameObject& g) {
            // The walk goes on after a match, so the test on found keeps the first object of that
            // name.
            if (!found && g.name == name) found = &g;
        });
        return found;
    }
    TempAssets assets;
};

TEST_F(SkinLocks, ASkinUnlocksExactlyWhenItsBitIsInTheMask) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.settings().setInt("skin", 11);  // 0b1011
    t.load("Locks");
    // Three frames are 0.05 s, before the first check; the five that follow bring the total to
    // about 0.13 s, just past it.
    t.frames(3);
    EXPECT_FALSE(t.find("B0")->getComponent<game::SkinBleu>()->Accessible) << "checked 0.1 s in";
    t.frames(5);
    std::vector<bool> got;
    for (const char* n : {"B0", "B1", "B2", "B3"})
        got.push_back(t.find(n)->getComponent<game::SkinBleu>()->Accessible);
    // 11 is 8 + 2 + 1, so bits 0, 1 and 3 are set and only B2 stays locked.
    EXPECT_EQ(got, (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(t.find("R0")->getComponent<game::SkinRouge>()->Accessible);
    auto* m = t.find("Skins")->getComponent<SkinManager>();
    EXPECT_EQ(m->SkinMaskNumber, 11);
    // The highest power of two contained in 11.
    EXPECT_EQ(m->limitNumber, 8);
    EXPECT_EQ(m->skinB.size(), 4u);
    EXPECT_EQ(m->skinR.size(), 1u);
}

TEST_F(SkinLocks, TheLockIconFollowsTheShownSkinFiveTimesASecond) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.settings().setInt("skin", 11);
    t.load("Locks");
    gm().CharCustomize = true;
    // The lock follows the skin whose renderer is enabled, so exactly one Blue skin is left
    // visible. R0 is never touched and stays the shown Red skin.
    auto show = [&](const char* shown) {
        for (const char* n : {"B0", "B1", "B2", "B3"}) {
            t.find(n)->getComponent<engine::SpriteRenderer>()->setEnabled(std::string(n) == shown);
        }
    };
    show("B2");
    // A quarter of a second, enough for the first check and a pass of the icons.
    t.frames(15);
    // Looked up with any() because a lock that is hidden is an inactive object.
    EXPECT_TRUE(any(t, "Lock B")->activeSelf());
    EXPECT_FALSE(any(t, "Lock R")->activeSelf()) << "the Red skin shown is won";
    // Cleared by hand so that finding it true again proves a new pass has run.
    gm().ResetMenuScreen = false;
    show("B3");
    // Passes are 0.2 s apart, which is 12 frames; the thirteenth makes sure one falls inside.
    t.frames(13);
    EXPECT_FALSE(any(t, "Lock B")->activeSelf());
    EXPECT_TRUE(gm().ResetMenuScreen) << "each pass asks the menu to repaint";
}

TEST(SkinLocksMath, HighestPowerOfTwoAndOwnership) {
    EXPECT_EQ(SkinManager::highestPowerOfTwo(11, 0), 8);
    EXPECT_EQ(SkinManager::highestPowerOfTwo(1, 0), 1);
    // 8380417 is 2^23 - 2^13 + 1, so bit 0 and bits 13 to 22 are set. That gives 22 as the highest
    // bit, and makes 13 owned and 12 not in the checks below.
    EXPECT_EQ(SkinManager::highestPowerOfTwo(8380417, 0), 1 << 22);
    EXPECT_EQ(SkinManager::highestPowerOfTwo(0, 4), 4) << "unchanged for an empty mask";
    EXPECT_TRUE(SkinManager::owns(8380417, 13));
    EXPECT_FALSE(SkinManager::owns(8380417, 12));
    // -1 has every bit set, so only a limit on the bit number itself can give false here and for
    // -1 below.
    EXPECT_FALSE(SkinManager::owns(-1, 31)) << "bits beyond 30 are never owned";
    EXPECT_FALSE(SkinManager::owns(-1, -1));
}

}  // namespace
