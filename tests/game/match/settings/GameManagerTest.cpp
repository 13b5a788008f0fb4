/*
 * Checks the match settings object from its creation in the menu through later scene loads. The
 * first GameManager registers itself and moves to the persistent scene, and a copy brought by a
 * later menu gives way to it, so choices and counters survive. Fixed steps drive its countdowns
 * and page flags, while stored settings and the platform language decide the starting prize set
 * and the consent panel. Those inputs must therefore be in place before the menu loads, and the
 * tests set them on a runtime of their own.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/host/HostValue.h"
#include "engine/render/Camera.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "game/match/settings/GameManager.h"
#include "tests/game/match/menu/MenuFixture.h"

using engine::HostValue;
using game::GameManager;
using menu_fixture::gm;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

class MatchSettings : public ::testing::Test {
protected:
    // Only the assets are written here. Each test makes its own runtime, so that it can change the
    // settings or the language before the first load.
    void SetUp() override { menu_fixture::writeMenuAssets(assets); }
    TestRuntime make() {
        return TestRuntime({.assetRoot = assets.root(), .physics = false, .presentation = true});
    }
    static std::vector<std::string> adPoints(const engine::HostBridge& h) {
        std::vector<std::string> out;
        for (auto& c : h.calls()) {
            // Keeps the second argument of the showAd calls in call order. at(1) throws if a call
            // has fewer than two arguments, so a malformed request fails the test.
            if (c.method == "showAd") out.push_back(c.args.at(1).asText());
        }
        return out;
    }
    static int countGameManagers(TestRuntime& t) {
        // Counts objects that carry a GameManager, in whichever scene they are.
        int n = 0;
        t.rt().forEachObject(
            [&](engine::GameObject& g) { n += g.getComponent<GameManager>() != nullptr; });
        return n;
    }
    TempAssets assets;
};

TEST_F(MatchSettings, CreationFreezesAsksForTheBannerAndRegistersTheOneCopy) {
    TestRuntime t = make();
    t.load("Menu");
    // Read straight after the load with no frame in between, so the freeze and the banner request
    // must both happen during the load itself.
    ASSERT_EQ(t.rt().clock().sleeps().size(), 1u);
    EXPECT_EQ(t.rt().clock().sleeps()[0].ms, 1500);
    ASSERT_EQ(t.host().calls().size(), 1u);
    EXPECT_EQ(t.host().calls()[0].method, "showAd");
    EXPECT_EQ(t.host().calls()[0].args,
              (std::vector<HostValue>{HostValue::Int(0), HostValue::Text("bannergame")}));
    ASSERT_TRUE(GameManager::instance);
    // Compares addresses: the object has to sit in the persistent scene itself, which is what
    // keeps it alive when the next scene loads.
    EXPECT_EQ(&gm().gameObject().scene(), &t.rt().persistentScene());
    EXPECT_FALSE(gm().home->activeSelf()) << "the back button is hidden on the title page";
    EXPECT_EQ(gm().screen->worldCamera.get(), gm().CameNewScene.get());
    EXPECT_EQ(gm().CameNewScene->gameObject().name, "Main Camera");
    EXPECT_EQ(gm().map, 21);
    EXPECT_FALSE(gm().OnePlayer);
}

TEST_F(MatchSettings, ASecondMenuFreezesAgainAndKeepsTheRegisteredChoices) {
    TestRuntime t = make();
    t.load("Menu");
    t.frame();
    GameManager* first = GameManager::instance.get();
    // Values that differ from what a new object holds, map 21 for one, so that a replaced or reset
    // object would show up below.
    first->map = 5;
    first->weaponB = 7;
    first->player1Skin = 3;
    t.load("Menu");
    // The copy the scene brings is off the stage before anything else looks it up.
    EXPECT_EQ(t.find("GameManager"), &first->gameObject());
    t.frame();
    // The freeze and the banner request come with each menu load, although the registered object
    // stays the same. The first load gave one of each, the second adds another.
    EXPECT_EQ(t.rt().clock().sleeps().size(), 2u);
    EXPECT_EQ(adPoints(t.host()), (std::vector<std::string>{"bannergame", "bannergame"}));
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(countGameManagers(t), 1);
    EXPECT_EQ(first->map, 5);
    EXPECT_EQ(first->weaponB, 7);
    EXPECT_EQ(first->player1Skin, 3);
    EXPECT_EQ(first->CameNewScene->gameObject().scene().name(), "Menu")
        << "the canvas follows the new scene's camera";
}

// A high score must be above 5 to give the bonus set: 5.0 leaves SkinNumber at 1, while 5.5 gives
// 8380417. A missing skin acts like a stored 1. With skin 3 the score is not read, so
// ScoreSurvival stays 0 in spite of the 9.0.
TEST_F(MatchSettings, PrizeSetAndSurvivalBonusAtCreation) {
    struct Case {
        std::optional<int> skin;
        std::optional<float> highScore;
        int skinNumber;
        float scoreSurvival;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1, 0},
        {std::nullopt, 5.0f, 1, 5.0f},
        {std::nullopt, 5.5f, 8380417, 5.5f},
        {1, 6.0f, 8380417, 6.0f},
        {3, 9.0f, 3, 0},  // the score is read only for the starting prize set
    };
    for (const Case& c : cases) {
        TestRuntime t = make();
        // Written only when the row has a value, so the empty rows test a key that is really
        // absent.
        if (c.skin) t.settings().setInt("skin", *c.skin);
        if (c.highScore) t.settings().setFloat("HighScore", *c.highScore);
        t.load("Menu");
        EXPECT_EQ(gm().SkinNumber, c.skinNumber) << (c.highScore ? *c.highScore : -1);
        EXPECT_FLOAT_EQ(gm().ScoreSurvival, c.scoreSurvival);
        // The fallback of -1 tells a missing key from a stored 1.
        EXPECT_EQ(t.settings().getInt("skin", -1), c.skin ? *c.skin : -1)
            << "the bonus stays in memory until the next prize";
    }
}

TEST_F(MatchSettings, ConsentPanelOnFirstStartInAConsentLanguageOnly) {
    struct Case {
        const char* lang;
        bool answered;
        bool panel;
    };
    const Case cases[] = {
        {"de", false, true}, {"fr", false, true},  {"hr", false, true},  {"cs", false, true},
        {"de", true, false}, {"en", false, false}, {"zh", false, false}, {"ru", false, false},
    };
    for (const Case& c : cases) {
        TestRuntime t = make();
        // Has to come before the load, because the panel is decided from the language as the menu
        // starts.
        t.rt().platform().setLanguage(c.lang);
        if (c.answered) t.settings().setInt("Eu", 1);
        t.load("Menu");
        t.frame();
        EXPECT_EQ(t.find("Gdp") != nullptr, c.panel) << c.lang << " answered=" << c.answered;
        // IsEuropean follows the language alone and stays true for "de" with an answer stored;
        // only the panel depends on both. The std::string wrappers make this compare text, since
        // two const char pointers would compare addresses.
        EXPECT_EQ(gm().IsEuropean, std::string(c.lang) != "en" && std::string(c.lang) != "zh" &&
                                       std::string(c.lang) != "ru");
    }
}

// Eu records that an answer was given and PersoAd which one, so refusing also sets Eu to 1 and the
// panel does not come back by itself.
TEST_F(MatchSettings, EitherAnswerStoresTheConsentAndThePrivacyButtonTakesOver) {
    struct Case {
        const char* button;
        int persoAd;
    };
    for (Case c : {Case{"AcceptGDPR", 1}, Case{"RefuseGDPR", 0}}) {
        TestRuntime t = make();
        t.rt().platform().setLanguage("de");
        t.load("Menu");
        t.steps(5);
        EXPECT_EQ(t.find("PrivacyButton"), nullptr) << "not before an answer";
        menu_fixture::press(t, c.button);
        EXPECT_EQ(t.settings().getInt("Eu", 0), 1);
        // Refusing stores 0, so the fallback is -1: an answer that was never written would not
        // pass for a refusal.
        EXPECT_EQ(t.settings().getInt("PersoAd", -1), c.persoAd);
        EXPECT_EQ(t.find("Gdp"), nullptr);
        // The panel closes with the press itself, but the privacy button needs one more step to
        // appear.
        t.steps(1);
        ASSERT_NE(t.find("PrivacyButton"), nullptr) << "the title page offers the panel again";
        EXPECT_EQ(gm().PrivacyButton.get(), t.find("PrivacyButton"));
        menu_fixture::press(t, "PrivacyButton");
        EXPECT_NE(t.find("Gdp"), nullptr);
        // A later start (a fresh match settings object), answered already: no panel by itself.
        gm().DestroySelfThis();
        // Lets the removal finish before the menu loads again. The stored Eu is still 1, which is
        // what keeps the panel away from the new object.
        t.frame();
        t.load("Menu");
        t.frame();
        EXPECT_EQ(t.find("Gdp"), nullptr);
    }
}

TEST_F(MatchSettings, EnglishNeverShowsThePanelNorThePrivacyButton) {
    TestRuntime t = make();
    t.load("Menu");
    // Well beyond the six steps after which the German run above has its privacy button.
    t.steps(20);
    EXPECT_EQ(t.find("Gdp"), nullptr);
    EXPECT_EQ(t.find("PrivacyButton"), nullptr);
}

TEST_F(MatchSettings, FightCountdownLoadsTheDuelOnThe39thStepWithCountersAtZero) {
    TestRuntime t = make();
    t.load("Menu");
    t.frame();
    // Non-zero counters, so that the reset at the end of the countdown can be seen.
    gm().GaucheVictory = 2;
    gm().DroiteVictory = 1;
    gm().nombreParty = 3;
    gm().TransitionTimerFight = 40;
    const int64_t start = t.rt().time().fixedStepCount();
    // 40 - 38 leaves 2, with the counters untouched. The 39th step brings it to 1, and that is the
    // step that clears the counters and asks for the load.
    t.steps(38);
    EXPECT_EQ(gm().TransitionTimerFight, 2);
    EXPECT_EQ(gm().GaucheVictory, 2);
    t.steps(1);
    EXPECT_EQ(gm().TransitionTimerFight, 1);
    EXPECT_EQ(gm().GaucheVictory, 0);
    t.frame();  // the load lands at the start of the next frame
    EXPECT_EQ(t.rt().activeSceneName(), "duel");
    EXPECT_EQ(t.rt().sceneLoads().back().fixedStep, start + 39);
    GameManager* found = t.find("GameManager")->getComponent<GameManager>();
    EXPECT_EQ(found->GaucheVictory, 0);
    EXPECT_EQ(found->DroiteVictory, 0);
    EXPECT_EQ(found->nombreParty, 0);
    EXPECT_EQ(found->CameNewScene->gameObject().scene().name(), "duel");
    t.steps(5);
    EXPECT_EQ(gm().TransitionTimerFight, 0) << "idle again, no second load";
    // The two loads are the first menu and the duel. Going from 1 to 0 must not ask for another.
    EXPECT_EQ(t.rt().sceneLoads().size(), 2u);
}

TEST_F(MatchSettings, MenuCountdownReloadsTheMenuAndARoundRestartKeepsTheCounters) {
    TestRuntime t = make();
    t.load("Menu");
    t.frame();
    gm().TransitionTimerHome = 40;
    t.steps(40);
    EXPECT_EQ(t.rt().activeSceneName(), "Menu");
    // The scene name was "Menu" before the countdown too, so only the number of loads proves that
    // it was loaded again.
    EXPECT_EQ(t.rt().sceneLoads().size(), 2u);
    // Loading the duel directly leaves the counters alone. It is the fight countdown that clears
    // them, not the arrival of the scene.
    gm().GaucheVictory = 2;
    t.rt().loadScene("duel");  // what a round restart does
    t.frame();
    EXPECT_EQ(gm().GaucheVictory, 2);
}

TEST_F(MatchSettings, TitlePageKeepsAskingForARedrawAndTheCustomisationPageRedrawsOnce) {
    TestRuntime t = make();
    t.load("Menu");
    t.steps(1);
    // Cleared by hand, so that the next step has to set it again while the title page is showing.
    gm().ResetMenuScreen = false;
    t.steps(1);
    EXPECT_TRUE(gm().ResetMenuScreen);
    // On the customisation page the same step clears the flag instead, so the redraw request does
    // not stay up.
    gm().CharCustomize = true;
    t.steps(1);
    EXPECT_FALSE(gm().ResetMenuScreen);
}

TEST_F(MatchSettings, DestroySelfThisLetsTheNextMenuStartFromTheDefaults) {
    TestRuntime t = make();
    t.load("Menu");
    t.frame();
    gm().map = 3;
    gm().DestroySelfThis();
    // The registration is gone at once, before the frame below. The next menu's own copy can then
    // register, with map back at 21.
    EXPECT_FALSE(GameManager::instance);
    t.frame();
    t.load("Menu");
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(gm().map, 21);
    EXPECT_EQ(countGameManagers(t), 1);
}

}  // namespace
