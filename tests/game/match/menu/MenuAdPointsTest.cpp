/*
 * Presses menu buttons by name and counts the calls that reach the host bridge, to check how often
 * an ad is asked for and with which arguments. The ad odds are random, so the tests of those fix
 * the seed and accept a range of counts, while the feedback and back-key test expects exact ones.
 * A count covers the whole life of its runtime, not just the last press.
 */
#include <gtest/gtest.h>

#include "engine/host/HostValue.h"
#include "game/match/settings/GameManager.h"
#include "tests/game/match/menu/MenuFixture.h"

using menu_fixture::gm;
using menu_fixture::press;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

int count(const engine::HostBridge& h, const std::string& method, const std::string& point = "") {
    int n = 0;
    for (auto& c : h.calls()) {
        if (c.method != method) continue;
        // An empty point counts every call of the method; otherwise the call needs exactly two
        // arguments, the second being the point.
        if (point.empty() || (c.args.size() == 2 && c.args[1].asText() == point)) ++n;
    }
    return n;
}

class MenuAdPoints : public ::testing::Test {
protected:
    void SetUp() override { menu_fixture::writeMenuAssets(assets); }
    TempAssets assets;
};

TEST_F(MenuAdPoints, SwitchButtonsAskForAnInterstitialAboutOneTimeInFive) {
    struct Case {
        const char* button;
        const char* point;
        int lo, hi;  // out of 1000 presses, seeded
    };
    const Case cases[] = {
        {"map+", "intervalswitchbtn", 170, 250},   {"WeaponRed-", "intervalswitchbtn", 170, 250},
        {"skinY+", "intervalswitchbtn", 170, 250}, {"accessB-", "intervalswitchbtn", 170, 250},
        {"son", "intervalsound", 460, 560},
    };
    for (const Case& c : cases) {
        // A new runtime per button starts the count from zero with the same seed, so no case
        // affects another.
        TestRuntime t(
            {.assetRoot = assets.root(), .physics = false, .presentation = true, .seed = 11});
        t.load("Menu");
        t.frame();
        for (int i = 0; i < 1000; ++i)
            press(t, c.button, std::string(c.button) == "son" ? "son" : "Untagged");
        const int n = count(t.host(), "showAd", c.point);
        EXPECT_GE(n, c.lo) << c.button;
        EXPECT_LE(n, c.hi) << c.button;
    }
}

TEST_F(MenuAdPoints, ModeAndHomeButtonsSometimesAskForAVideo) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true, .seed = 5});
    t.load("Menu");
    t.frame();
    int homes = 0;
    for (int i = 0; i < 600; ++i) {
        press(t, "Single", "Player1");
        gm().TransitionTimerHome = 0;
        press(t, "home", "home");
        // Home starts a countdown, and the mode buttons ignore presses during one. Clearing it by
        // hand keeps the next round's press live without running frames.
        gm().TransitionTimerHome = 0;
        homes += 2;
    }
    const int videos = count(t.host(), "showAd", "video");
    // One in seven for the mode, one in six for home: about 186 of these 1200 presses.
    EXPECT_GT(videos, 130);
    EXPECT_LT(videos, 250);
    for (auto& c : t.host().calls()) {
        if (c.method == "showAd" && c.args[1].asText() == "video") {
            EXPECT_EQ(c.args[0], engine::HostValue::Int(1)) << "videos go out as VIDEO";
        }
    }
    // homes counts both presses of a round, 1200 in all, so half of it is the 600 home presses:
    // this point is asked once for each of them, with no chance involved.
    EXPECT_EQ(count(t.host(), "showAd", "intervalmainmenu"), homes / 2);
}

TEST_F(MenuAdPoints, FeedbackAndTheBackKeyReachTheHost) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("Menu");
    t.frame();
    press(t, "Youtube Bouton");
    EXPECT_EQ(count(t.host(), "showFeedback"), 1);
    t.rt().beginFrame();
    // Down and up both arrive between beginFrame and runFrame, so a tap within a single frame must
    // be enough to exit.
    t.rt().input().keyDown("escape");
    t.rt().input().keyUp("escape");
    t.rt().runFrame(1.0 / 60.0);
    EXPECT_EQ(count(t.host(), "showAd", "intervalexit"), 1);
    EXPECT_EQ(count(t.host(), "onExit"), 1);
    auto& calls = t.host().calls();
    EXPECT_EQ(calls.back().method, "onExit") << "after its interstitial";
}

}  // namespace
