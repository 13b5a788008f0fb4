/*
 * Checks how the start-up scene hands over to a game scene. The fixture writes three small scenes
 * to temporary assets; each test loads Start in a fresh runtime, runs whole frames and reads the
 * active scene's name around the moment a switch is due. One test lets the loader pick the scene
 * from the host's configuration, one leaves it waiting, and one drives it with messages posted by
 * the host.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/host/DesktopHost.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using engine::DesktopHost;
using engine::DesktopHostConfig;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("Start", R"({ "scene": "Start", "objects": [
            { "name": "LoadScence", "components": [ { "type": "LoadScence" } ],
              "children": [ { "name": "load", "active": false } ] },
            { "name": "MyAdSDKManger", "components": [ { "type": "MyAdSDKManger" } ] } ] })");
        assets.writeScene("Menu", R"({ "scene": "Menu", "objects": [] })");
        assets.writeScene("Home", R"({ "scene": "Home", "objects": [] })");
    }
    // Runs whole frames until `seconds` of game time have passed.
    static void runFor(TestRuntime& t, double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame at 60 frames a second: 1.4 s
        // gives 84 frames and 0.2 s gives 12.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        t.frames(frames);
    }
    TempAssets assets;
};

TEST_F(StartUp, WithoutTheHostInChargeTheLoaderOpensTheGameTheFlagNames) {
    struct Case {
        bool isDuelMenu;
        const char* scene;
    };
    for (Case c : {Case{true, "Menu"}, Case{false, "Home"}}) {
        DesktopHostConfig cfg;
        cfg.isGather = false;
        cfg.isDuelMenu = c.isDuelMenu;
        DesktopHost host(cfg);
        TestRuntime t({.assetRoot = assets.root(), .physics = false, .android = true});
        t.rt().setHost(&host);
        t.load("Start");
        runFor(t, 1.4);
        EXPECT_EQ(t.rt().activeSceneName(), "Start") << c.scene;
        // The fixture declares this child inactive and the lookup passes over inactive objects, so
        // a hit means it was switched on.
        EXPECT_TRUE(t.find("LoadScence/load")) << "the indicator shows while it waits";
        // This reaches frame 96, so the switch has to fall between 1.4 s and 1.6 s.
        runFor(t, 0.2);
        EXPECT_EQ(t.rt().activeSceneName(), c.scene);
        // Loading Start counts as the first entry, the game scene as the second.
        ASSERT_EQ(t.rt().sceneLoads().size(), 2u) << "opened once";
    }
}

TEST_F(StartUp, OffThePhoneTheStartUpSceneWaitsForTheHost) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("Start");
    runFor(t, 10);
    EXPECT_EQ(t.rt().activeSceneName(), "Start");
    EXPECT_EQ(t.find("LoadScence/load"), nullptr);
}

TEST_F(StartUp, TheHostsOpenCallsOpenTheirGameHalfASecondLater) {
    struct Case {
        const char* method;
        const char* scene;
    };
    for (Case c : {Case{"open_duelgame", "Menu"}, Case{"open_launchgame", "Home"}}) {
        TestRuntime t({.assetRoot = assets.root(), .physics = false});
        t.load("Start");
        t.host().post({"LoadScence", c.method, ""});
        t.frame();
        EXPECT_TRUE(t.host().inbound().back().delivered) << c.method;
        EXPECT_TRUE(t.find("LoadScence/load"));
        runFor(t, 0.4);
        EXPECT_EQ(t.rt().activeSceneName(), "Start") << c.method;
        // 25 frames have run since the post; twelve more make 37, past the 30 frames of half a
        // second.
        runFor(t, 0.2);
        EXPECT_EQ(t.rt().activeSceneName(), c.scene);
    }
}

}  // namespace
