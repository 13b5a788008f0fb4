/*
 * Checks the object that links the game to its host: flags and banner at start, the pending
 * reward, the round-end hold and the back key. Calls to the host are recorded and read back, while
 * messages from it are posted by object and method name and arrive in the next frame. The first
 * copy created stays the working one and later copies pass their messages on to it. The android
 * option switches between phone and desktop behaviour, which differ in what is asked of the host.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/DesktopHost.h"
#include "game/services/ads/MyAdSDKManger.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using engine::DesktopHost;
using engine::DesktopHostConfig;
using engine::HostValue;
using game::MyAdSDKManger;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

class BridgeFlags : public ::testing::Test {
protected:
    // Both scenes hold an object of the same name, so loading "Other" after "Boot" brings a second
    // copy next to the surviving first one.
    void SetUp() override {
        assets.writeScene("Boot", R"({ "scene": "Boot", "objects": [
            { "name": "MyAdSDKManger", "components": [ { "type": "MyAdSDKManger" } ] } ] })");
        assets.writeScene("Other", R"({ "scene": "Other", "objects": [
            { "name": "MyAdSDKManger", "components": [ { "type": "MyAdSDKManger" } ] } ] })");
    }
    static int callsNamed(const engine::HostBridge& h, const std::string& method) {
        int n = 0;
        // Counts by method name whatever the arguments; each match adds 1.
        for (auto& c : h.calls()) n += c.method == method;
        return n;
    }
    TempAssets assets;
};

TEST_F(BridgeFlags, OffThePhoneTheFlagsKeepTheirDefaultsAndNothingIsAsked) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("Boot");
    t.frame();
    MyAdSDKManger* m = MyAdSDKManger::instance();
    ASSERT_NE(m, nullptr);
    // Both flags default to true, so the phone tests set the host's answers to false to tell an
    // answer from the default.
    EXPECT_TRUE(m->isGather);
    EXPECT_TRUE(m->isDuelMenu);
    EXPECT_TRUE(t.host().calls().empty()) << "the flag queries and the banner are phone-only";
}

TEST_F(BridgeFlags, OnThePhoneTheFlagsComeFromTheHostAndTheBannerIsAskedAfterCreation) {
    DesktopHostConfig cfg;
    cfg.isGather = false;
    cfg.isDuelMenu = false;
    // Declared before t, so it is destroyed after the runtime that is given its address.
    DesktopHost host(cfg);
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .android = true});
    // Must come before the load, since the flags are asked for while the scene is created. The
    // calls are then recorded on host, which is why the checks read that object.
    t.rt().setHost(&host);
    // Switched on first, so that finding it off afterwards can only come from the load.
    engine::Log::setOutputEnabled(true);
    t.load("Boot");
    MyAdSDKManger* m = MyAdSDKManger::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->isGather);
    EXPECT_FALSE(m->isDuelMenu);
    EXPECT_FALSE(engine::Log::outputEnabled()) << "the phone build runs with the log silenced";
    EXPECT_EQ(callsNamed(host, "callBanner"), 0) << "the banner waits until creation is over";
    t.frame();
    // The total and the order both count: the two flag queries during the load, then the banner in
    // the first frame.
    ASSERT_EQ(host.calls().size(), 3u);
    EXPECT_EQ(host.calls()[0].method, "isGather");
    EXPECT_EQ(host.calls()[1].method, "isDuelMenu");
    EXPECT_EQ(host.calls()[2].method, "callBanner");
    EXPECT_EQ(host.calls()[2].args, std::vector<HostValue>{HostValue::Int(1)});
}

TEST_F(BridgeFlags, AFailingHostIsLoggedAndTheFlagsKeepTheirDefaults) {
    DesktopHostConfig cfg;
    // The host would answer false, but the call is made to fail. A flag that is still true
    // therefore shows that the default was kept.
    cfg.isGather = false;
    DesktopHost host(cfg);
    host.failMethod("isGather", "no activity");
    host.failMethod("callBanner", "no activity");
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .android = true});
    t.rt().setHost(&host);
    t.load("Boot");
    // The banner is asked for in this frame, so its failure is not logged until now.
    t.frame();
    EXPECT_TRUE(MyAdSDKManger::gathered());
    EXPECT_TRUE(t.logged("MyAdSDKManger isGather::error:no activity"));
    EXPECT_TRUE(t.logged("MyAdSDKManger callBanner::error:no activity"));
}

TEST_F(BridgeFlags, ALaterCopyStaysInertAndForwardsWhatTheHostSendsIt) {
    DesktopHostConfig cfg;
    cfg.isGather = false;
    DesktopHost host(cfg);
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .android = true});
    t.rt().setHost(&host);
    t.load("Boot");
    MyAdSDKManger* first = MyAdSDKManger::instance();
    t.frame();
    t.load("Other");  // brings a second object of the same name
    t.frame();
    EXPECT_EQ(MyAdSDKManger::instance(), first);
    // A count of 1 after two loads means the second copy did not repeat the start-up queries or
    // the banner.
    EXPECT_EQ(callsNamed(host, "isGather"), 1) << "the copy asks nothing";
    EXPECT_EQ(callsNamed(host, "callBanner"), 1);
    // The scene's copy is found first by name; the message must still reach the first one.
    host.post({"MyAdSDKManger", "PauseGameOnEnd", ""});
    // Posting only queues the message; this frame delivers it.
    t.frame();
    EXPECT_TRUE(first->GetPauseGameBool());
    // Stops here if nothing came in, since back() on an empty list is undefined.
    ASSERT_FALSE(host.inbound().empty());
    EXPECT_TRUE(host.inbound().back().delivered);
}

// Adds nothing to the fixture; it gives the reward, hold and back key tests a suite name of their
// own.
class RewardPath : public BridgeFlags {};

TEST_F(RewardPath, OnlyExactlyTrueRunsThePendingActionAndOnlyOnce) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("Boot");
    MyAdSDKManger* m = MyAdSDKManger::instance();
    int runs = 0;
    m->OnRewardShow([&] { ++runs; });
    // There is no trimming and no change of case: "true " and "TRUE" are refused like "false". A
    // refused answer keeps the action pending, so a later "true" can still pay it.
    for (const char* answer : {"True", "1", "", "true ", "TRUE", "false"}) {
        m->OnRewardCallBack(answer);
        EXPECT_EQ(runs, 0) << '"' << answer << '"';
        EXPECT_TRUE(MyAdSDKManger::rewardPending()) << '"' << answer << '"';
    }
    m->OnRewardCallBack("true");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(MyAdSDKManger::rewardPending());
    m->OnRewardCallBack("true");
    EXPECT_EQ(runs, 1) << "a reward is paid at most once";
}

TEST_F(RewardPath, ASecondOfferReplacesTheFirstAndAnEmptyOneIsIgnored) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("Boot");
    MyAdSDKManger* m = MyAdSDKManger::instance();
    std::vector<int> ran;
    m->OnRewardShow([&] { ran.push_back(1); });
    m->OnRewardShow([&] { ran.push_back(2); });
    // An empty action must not clear the offer before it. The result {2} shows that the second
    // offer survived and that the first was dropped without running.
    m->OnRewardShow(nullptr);
    m->OnRewardCallBack("true");
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_TRUE(t.host().calls().empty()) << "off the phone no video is requested";
}

TEST_F(RewardPath, AnActionThatOffersTheNextRewardKeepsItPending) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("Boot");
    MyAdSDKManger* m = MyAdSDKManger::instance();
    int second = 0;
    // The action makes a new offer while it is being run. The old one must be cleared before the
    // action is called, because clearing it afterwards would wipe the new offer.
    m->OnRewardShow([&] { m->OnRewardShow([&] { ++second; }); });
    m->OnRewardCallBack("true");
    EXPECT_TRUE(MyAdSDKManger::rewardPending());
    // The first "true" paid the outer action and this one pays the inner, so one answer never runs
    // both.
    m->OnRewardCallBack("true");
    EXPECT_EQ(second, 1);
}

TEST_F(RewardPath, OnThePhoneTheHostsAnswerArrivesNextFrameThroughTheBridge) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .android = true});
    t.load("Boot");
    t.frame();
    int runs = 0;
    // The request goes out at once, but the answer comes back as a message in the next frame. That
    // is why runs is still 0 before t.frame and 1 after it.
    MyAdSDKManger::instance()->OnRewardShow([&] { ++runs; });
    ASSERT_FALSE(t.host().calls().empty());
    EXPECT_EQ(t.host().calls().back().method, "showRewardVideo");
    EXPECT_EQ(t.host().calls().back().args, std::vector<HostValue>{HostValue::Int(1)});
    EXPECT_EQ(runs, 0);
    t.frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(RewardPath, TheRoundEndHoldFollowsTheTwoInboundCallsWhateverTheirText) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("Boot");
    MyAdSDKManger* m = MyAdSDKManger::instance();
    t.host().post({"MyAdSDKManger", "PauseGameOnEnd", "anything"});
    t.frame();
    EXPECT_TRUE(m->GetPauseGameBool());
    // The text "false" still releases the hold: the method that is called decides, not what it is
    // sent.
    t.host().post({"MyAdSDKManger", "StartGameOnEnd", "false"});
    t.frame();
    EXPECT_FALSE(m->GetPauseGameBool());
}

TEST_F(RewardPath, BackKeyQuitsTheAppOffThePhoneAndAsksTheHostOnIt) {
    for (bool android : {false, true}) {
        TestRuntime t({.assetRoot = assets.root(), .physics = false, .android = android});
        t.load("Boot");
        t.frame();
        // On the phone the start-up has already called the host. Clearing the records leaves only
        // what the key causes.
        t.host().clearRecords();
        // The key goes down and up between beginFrame and runFrame, so a full press falls within
        // the frame that handles it.
        t.rt().beginFrame();
        t.rt().input().keyDown("escape");
        t.rt().input().keyUp("escape");
        t.rt().runFrame(1.0 / 60.0);
        if (android) {
            ASSERT_EQ(t.host().calls().size(), 1u);
            EXPECT_EQ(t.host().calls()[0].method, "onQuitGame");
            // On the phone the app must not quit by itself; it only passes onQuitGame to the host.
            EXPECT_FALSE(t.rt().quitRequested());
        } else {
            EXPECT_TRUE(t.host().calls().empty());
            EXPECT_TRUE(t.rt().quitRequested());
        }
        MyAdSDKManger::instance()->showInster();
        EXPECT_EQ(t.host().calls().back().method, "callInster") << "asked on every platform";
    }
}

}  // namespace
