/*
 * Drives the ad manager inside a test runtime whose host records the calls it receives, so no real
 * ad service is involved. Each test loads a tiny scene, takes the manager from instance(), and
 * then reads two records: the host's call list and the engine log. Both outlast a single call, so
 * the checks look at the last entry or compare sizes before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/services/ads/MyAdsManager.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using engine::HostValue;
using game::MyAdsManager;
using game::MyAdsTypes;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// Writes two scenes with different objects, so that loading B after A is a real scene change.
class AdPoints : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("A", R"({ "scene": "A", "objects": [ { "name": "Thing" } ] })");
        assets.writeScene("B", R"({ "scene": "B", "objects": [ { "name": "Other" } ] })");
    }
    TempAssets assets;
};

TEST_F(AdPoints, TheManagerIsMadeOnFirstUseAndSurvivesLoads) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("A");
    MyAdsManager& first = MyAdsManager::instance();
    EXPECT_EQ(first.gameObject().name, "MyAdsManager");
    t.load("B");
    t.frame();
    // Comparing addresses, not names, proves that the load did not replace the manager with a new
    // one.
    EXPECT_EQ(&MyAdsManager::instance(), &first);
    EXPECT_EQ(t.find("MyAdsManager"), &first.gameObject());
    int count = 0;
    // Each matching object adds 1 through the bool, so a second manager left by the load would
    // give 2.
    t.rt().forEachObject([&](engine::GameObject& g) { count += g.name == "MyAdsManager"; });
    EXPECT_EQ(count, 1);
}

TEST_F(AdPoints, ShowAdLogsTheTypeAndPointAndSendsBothBoxed) {
    struct Case {
        MyAdsTypes type;
        const char* point;
        // The integer expected at the host for the enum value. The numbers are not consecutive:
        // INTERSTITIAL goes out as 3, so a position in this table cannot stand in for it.
        int32_t number;
        const char* line;
    };
    const Case cases[] = {
        {MyAdsTypes::BANNER, "bannergame", 0, "BANNER:bannergame"},
        {MyAdsTypes::VIDEO, "video", 1, "VIDEO:video"},
        {MyAdsTypes::INTERSTITIAL, "intervalexit", 3, "INTERSTITIAL:intervalexit"},
    };
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("A");
    for (const Case& c : cases) {
        MyAdsManager::instance().ShowAd(c.type, c.point);
        const auto& call = t.host().calls().back();
        EXPECT_EQ(call.method, "showAd");
        EXPECT_EQ(call.args,
                  (std::vector<HostValue>{HostValue::Int(c.number), HostValue::Text(c.point)}));
        // Must be an ASSERT: back() on an empty list is undefined behaviour.
        ASSERT_FALSE(engine::Log::lines().empty());
        EXPECT_EQ(engine::Log::lines().back().text, c.line);
        EXPECT_EQ(engine::Log::lines().back().level, engine::LogLevel::Error);
    }
}

TEST_F(AdPoints, AFailedShowAdIsLoggedAndTheOtherCallsDropTheirFailure) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("A");
    t.host().failMethod("showAd", "no activity");
    t.host().failMethod("onExit", "no activity");
    MyAdsManager& m = MyAdsManager::instance();
    m.ShowAd(MyAdsTypes::INTERSTITIAL, "intervalsound");
    EXPECT_TRUE(t.logged("OldPoint=>MyAdsManager ShowAd::error:no activity"));
    // onExit is also set to fail, so an unchanged line count shows that its failure leaves no
    // trace in the log.
    const size_t lines = engine::Log::lines().size();
    m.onExit();
    EXPECT_EQ(engine::Log::lines().size(), lines);
    m.showFeedback();
    m.showPrivacyPolicy();
    std::vector<std::string> methods;
    for (auto& c : t.host().calls()) methods.push_back(c.method);
    // The whole list is compared, in order: failed calls are recorded too, and making the manager
    // must send nothing to the host.
    EXPECT_EQ(methods,
              (std::vector<std::string>{"showAd", "onExit", "showFeedback", "showPrivacyPolicy"}));
}

}  // namespace
