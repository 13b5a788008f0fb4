/*
 * Loads a small Menu scene, presses buttons through the match settings object and checks what
 * changes: its fields, the visible objects, the ad points asked of the host and the clips started.
 * Some effects happen inside the press, such as index changes and body colours; weapon labels and
 * outlines follow on the next step, so tests run a step before reading those. Countdowns drop by
 * one per step and load the next scene when they run out. Fields are often set by hand to reach an
 * edge state without pressing through to it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/match/menu/SkinBleu.h"
#include "game/match/menu/TransisionScene.h"
#include "game/match/settings/GameManager.h"
#include "tests/game/match/menu/MenuFixture.h"

using game::GameManager;
using menu_fixture::gm;
using menu_fixture::press;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

class MenuButtons : public ::testing::Test {
protected:
    void SetUp() override { menu_fixture::writeMenuAssets(assets); }
    TestRuntime make() {
        return TestRuntime({.assetRoot = assets.root(), .physics = false, .presentation = true});
    }
    // find skips inactive objects, so nullptr means missing, switched off or without the
    // component. Tests that use the result unchecked rely on the panel holding the object being
    // open.
    static engine::TextMesh* text(TestRuntime& t, const char* name) {
        engine::GameObject* g = t.find(name);
        return g ? g->getComponent<engine::TextMesh>() : nullptr;
    }
    static engine::SpriteRenderer* sprite(TestRuntime& t, const char* name) {
        engine::GameObject* g = t.find(name);
        return g ? g->getComponent<engine::SpriteRenderer>() : nullptr;
    }
    // Points in the order they were asked, so back() is the latest request. at() throws if a
    // showAd carries fewer than two arguments.
    static std::vector<std::string> adPoints(TestRuntime& t) {
        std::vector<std::string> out;
        for (auto& c : t.host().calls()) {
            if (c.method == "showAd") out.push_back(c.args.at(1).asText());
        }
        return out;
    }
    static std::vector<std::string> clips(TestRuntime& t) {
        std::vector<std::string> out;
        for (auto& s : t.rt().module<engine::AudioModule>()->starts()) {
            out.push_back(s.clip + "@" + std::to_string(s.volume).substr(0, 4));
        }
        return out;
    }
    // The menu in one-player customisation, redrawn.
    void onePlayer(TestRuntime& t) {
        t.load("Menu");
        t.frame();
        press(t, "Single", "Player1");
        // The press opens the page, but its labels and indicators are painted on a step; without
        // this one, tests would read them unpainted.
        t.steps(1);
    }
    TempAssets assets;
};

TEST_F(MenuButtons, StepButtonsWrapAroundAtBothEnds) {
    struct Case {
        const char* button;
        // A pointer to member lets one table drive different fields of the settings object.
        int GameManager::*field;
        int before;
        int after;
    };
    // The edges give the ranges: map 0 to 31, weapons 0 to 30, accessories 0 to 28, body colours 0
    // to 14. AiLevel has one button and runs from 1 to 9, so it wraps to 1 and not to 0.
    const Case cases[] = {
        {"map+", &GameManager::map, 31, 0},
        {"map-", &GameManager::map, 0, 31},
        {"map+", &GameManager::map, 20, 21},
        {"WeaponBlue+", &GameManager::weaponB, 30, 0},
        {"WeaponBlue-", &GameManager::weaponB, 0, 30},
        {"WeaponRed+", &GameManager::weaponR, 30, 0},
        {"WeaponRed-", &GameManager::weaponR, 0, 30},
        {"accessB+", &GameManager::AccesorieB, 28, 0},
        {"accessB-", &GameManager::AccesorieB, 0, 28},
        {"accessR+", &GameManager::AccesorieR, 28, 0},
        {"accessR-", &GameManager::AccesorieR, 3, 2},
        {"skinB+", &GameManager::player1Skin, 14, 0},
        {"skinB-", &GameManager::player1Skin, 0, 14},
        {"skinY+", &GameManager::player2Skin, 14, 0},
        {"skinY-", &GameManager::player2Skin, 0, 14},
        {"AiLevel", &GameManager::AiLevel, 9, 1},
        {"AiLevel", &GameManager::AiLevel, 4, 5},
    };
    TestRuntime t = make();
    onePlayer(t);
    for (const Case& c : cases) {
        // The start value is written directly, so a case does not depend on the one before it. No
        // step runs before the check: the press itself must change the field.
        gm().*c.field = c.before;
        press(t, c.button);
        EXPECT_EQ(gm().*c.field, c.after) << c.button << " from " << c.before;
    }
}

TEST_F(MenuButtons, ArenaButtonsDoNothingInSurvival) {
    TestRuntime t = make();
    t.load("Menu");
    t.frame();
    press(t, "Fight");
    for (const char* b : {"map+", "map-"}) {
        press(t, b);
        // 21 is the arena the menu starts on. A map+ that still worked would give 22 on the first
        // pass.
        EXPECT_EQ(gm().map, 21) << b;
    }
}

TEST_F(MenuButtons, WeaponLabelsAndPicturesFollowTheIndex) {
    struct Case {
        int weapon;
        const char* label;
        int size;
    };
    TestRuntime t = make();
    onePlayer(t);
    for (Case c : {Case{30, "画笔", 23}, Case{0, "随机", 29}, Case{1, "剑", 29}}) {
        // Starts one place before the wanted weapon so that a single + lands on it: 29 for 30, 30
        // for 0 by wrapping, 0 for 1.
        gm().weaponB = c.weapon == 0 ? 30 : c.weapon - 1;
        press(t, "WeaponBlue+");
        EXPECT_EQ(text(t, "Text B weapon")->color, (engine::Color{0, 0, 0, 0}))
            << "hidden until the redraw paints it";
        t.steps(1);
        engine::TextMesh* label = text(t, "Text B weapon");
        EXPECT_EQ(label->text, c.label);
        EXPECT_EQ(label->fontSize, c.size);
        EXPECT_EQ(label->color, (engine::Color{1, 1, 1, 1}));
    }
    // The last case left weapon 1 chosen, so its picture is on and the pictures for the two
    // earlier cases must be off again.
    EXPECT_TRUE(sprite(t, "Arme B1")->enabled());
    EXPECT_FALSE(sprite(t, "Arme B0")->enabled());
    EXPECT_FALSE(sprite(t, "Arme B30")->enabled());
    gm().weaponR = 8;
    // Goes from 8 to 9 and back to 8 with no step between, so the redraw must follow the final
    // index and not one passed on the way.
    press(t, "WeaponRed+");
    press(t, "WeaponRed-");
    t.steps(1);
    EXPECT_EQ(text(t, "Text R weapon")->text, "回旋镖");
    EXPECT_EQ(text(t, "Text R weapon")->fontSize, 23);
    EXPECT_TRUE(sprite(t, "Arme R8")->enabled());
    EXPECT_FALSE(sprite(t, "Arme R0")->enabled());
}

TEST_F(MenuButtons, ComputerLevelShowsOnTheRightPanel) {
    TestRuntime t = make();
    onePlayer(t);
    EXPECT_EQ(text(t, "Text Player2")->text, "电脑Lv1");
    EXPECT_TRUE(sprite(t, "AiLevel")->enabled()) << "the level button is offered in one-player";
    gm().AiLevel = 9;
    // The level wraps from 9 to 1, and the panel text must already show it: no step runs between
    // the press and the checks.
    press(t, "AiLevel");
    EXPECT_EQ(gm().player2Te, "电脑Lv1");
    EXPECT_EQ(text(t, "Text Player2")->text, "电脑Lv1");
    press(t, "AiLevel");
    EXPECT_EQ(text(t, "Text Player2")->text, "电脑Lv2");
}

TEST_F(MenuButtons, BodyColourStepsPaintThePreviewAtOnce) {
    struct Case {
        const char* button;
        int before;
        engine::Color colour;
    };
    TestRuntime t = make();
    onePlayer(t);
    // The presses land on colours 0, 14, 6 and 2: white, magenta, black and dark blue. The first
    // two also cross the wrap in both directions.
    for (Case c : {Case{"skinB+", 14, {1, 1, 1, 1}}, Case{"skinB-", 0, {1, 0, 1, 1}},
                   Case{"skinB+", 5, {0, 0, 0, 1}}, Case{"skinB+", 1, {0.1f, 0.2f, 0.5f, 1}}}) {
        gm().player1Skin = c.before;
        press(t, c.button);
        EXPECT_EQ(gm().skinColor, c.colour) << c.button << " from " << c.before;
        // Read without a step, so the preview has to be painted by the press and not by the later
        // redraw.
        EXPECT_EQ(sprite(t, "Stick Bleu")->color, c.colour);
    }
    gm().player2Skin = 9;
    press(t, "skinY+");
    EXPECT_EQ(gm().skinColor2, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(sprite(t, "Stick Jaune")->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(MenuButtons, OutlinesAreWhiteOnABlackFighterAndBlackOtherwise) {
    TestRuntime t = make();
    onePlayer(t);
    EXPECT_FALSE(sprite(t, "Outline Bleu")->enabled());
    // The outline object is its own switch: one press turns the outline on, the next turns it off,
    // and the picture follows on the step.
    press(t, "Outline Bleu");
    t.steps(1);
    EXPECT_TRUE(sprite(t, "Outline Bleu")->enabled());
    EXPECT_EQ(sprite(t, "Outline Bleu")->color, (engine::Color{0, 0, 0, 1}));
    gm().player1Skin = 5;
    press(t, "skinB+");  // 6: black
    t.steps(1);
    EXPECT_EQ(sprite(t, "Outline Bleu")->color, (engine::Color{1, 1, 1, 1}));
    // The red side was never pressed, so it shows that the two outlines are switched separately.
    EXPECT_FALSE(sprite(t, "Outline Rouge")->enabled());
    press(t, "Outline Bleu");
    t.steps(1);
    EXPECT_FALSE(sprite(t, "Outline Bleu")->enabled());
}

TEST_F(MenuButtons, IndicatorsAndHintsFollowTheOptions) {
    TestRuntime t = make();
    onePlayer(t);
    // Visibility is read as being found at all: the scene file holds both halves of an On and Off
    // pair, and the inactive half is not found.
    auto shown = [&](const char* n) { return t.find(n) != nullptr; };
    EXPECT_TRUE(shown("Vie Off"));
    EXPECT_FALSE(shown("Vie On"));
    EXPECT_TRUE(shown("randomSame Off"));
    EXPECT_TRUE(shown("Righty"));
    EXPECT_FALSE(shown("Lefty"));
    EXPECT_TRUE(shown("Arena 21"));
    press(t, "Coeur1");
    EXPECT_TRUE(shown("Vie On")) << "the heart switch repaints its indicators at once";
    EXPECT_FALSE(shown("Vie Off"));
    press(t, "randomSame Button");
    press(t, "Left Handed Option");
    // Moves the map from 21 to 22. The fixture has no picture for 22, so the check below is that
    // 21 goes away, not that another takes its place.
    press(t, "map+");
    t.steps(1);
    EXPECT_TRUE(shown("randomSame On"));
    EXPECT_FALSE(shown("randomSame Off"));
    EXPECT_TRUE(shown("Lefty"));
    EXPECT_FALSE(shown("Righty"));
    EXPECT_FALSE(shown("Arena 21"));
    // A weapon chosen on one side is enough to hide the pair, even though the option itself was
    // switched on above.
    press(t, "WeaponBlue+");
    t.steps(1);
    EXPECT_FALSE(shown("randomSame On")) << "a chosen weapon hides both";
    EXPECT_FALSE(shown("randomSame Off"));
}

TEST_F(MenuButtons, SurvivalHidesBothRandomSameIndicatorsAndShowsItsPreview) {
    TestRuntime t = make();
    t.load("Menu");
    t.frame();
    // Set beforehand so that entering survival has something to clear; otherwise the check for
    // false would pass without proving anything.
    gm().RandomSameWeapon = true;
    press(t, "Fight");
    t.steps(1);
    EXPECT_FALSE(gm().RandomSameWeapon);
    EXPECT_TRUE(gm().HealthBar);
    EXPECT_TRUE(gm().OnePlayer);
    EXPECT_TRUE(gm().Survival);
    EXPECT_EQ(t.find("randomSame On"), nullptr);
    EXPECT_EQ(t.find("randomSame Off"), nullptr);
    // The arena field does not decide the preview here: survival has its own picture, and the one
    // for 21 stays hidden.
    EXPECT_NE(t.find("Arena survival"), nullptr);
    EXPECT_EQ(t.find("Arena 21"), nullptr);
    // Survival starts with one human, so the right panel is closed and the object for activating
    // it is shown in its place.
    EXPECT_EQ(t.find("Player Droite"), nullptr);
    EXPECT_NE(t.find("Player Droite activation"), nullptr);
    EXPECT_EQ(t.find("Titre"), nullptr);
    // The heart switch is fixed in survival.
    press(t, "Coeur1");
    EXPECT_TRUE(gm().HealthBar);
}

TEST_F(MenuButtons, ModesSetTheirOptionsPanelsAndAdPoints) {
    struct Case {
        const char* name;
        const char* tag;
        const char* point;
        bool onePlayer;
        const char* player2;
        bool rightPanel;
    };
    const Case cases[] = {
        {"Single", "Player1", "intervalsinglemode", true, "电脑Lv1", true},
        {"Double", "Player2", "intervaldoublemode", false, "玩家 2", true},
        {"Fight", "Untagged", "intervalsurvival", true, "电脑Lv1", false},
    };
    for (const Case& c : cases) {
        // A fresh runtime per mode, because the mode buttons work from the title page and the ad
        // list has to start empty.
        TestRuntime t = make();
        t.load("Menu");
        t.frame();
        press(t, c.name, c.tag);
        // Index 1 because another ad request comes before the mode's own in the list.
        EXPECT_EQ(adPoints(t).at(1), c.point) << c.name;
        EXPECT_EQ(gm().OnePlayer, c.onePlayer) << c.name;
        EXPECT_EQ(gm().player2Te, c.player2) << c.name;
        EXPECT_TRUE(gm().CharCustomize);
        EXPECT_TRUE(gm().home->activeSelf());
        EXPECT_EQ(t.find("Player Droite") != nullptr, c.rightPanel) << c.name;
        EXPECT_NE(t.find("Player Gauche"), nullptr);
        EXPECT_NE(t.find("Centre Go"), nullptr);
        for (const char* hidden :
             {"Titre", "Bouton Selection", "Player Droite IMAGE", "Player Gauche IMAGE"}) {
            EXPECT_EQ(t.find(hidden), nullptr) << c.name << " " << hidden;
        }
        EXPECT_NE(t.find("Flash"), nullptr) << "the mode buttons flash the screen";
        EXPECT_EQ(clips(t).back(), "t_press@0.40");
    }
}

TEST_F(MenuButtons, GoStartsTheCountdownFadesAndForcesHealthBarsOnArena22) {
    TestRuntime t = make();
    onePlayer(t);
    // Arena 22 turns health bars on by itself; the menu starts with them off and nothing here
    // presses the heart switch.
    gm().map = 22;
    press(t, "Go");
    EXPECT_EQ(gm().TransitionTimerFight, 40);
    EXPECT_FALSE(gm().CharCustomize);
    EXPECT_TRUE(gm().HealthBar);
    ASSERT_NE(t.find("Fade"), nullptr);
    EXPECT_EQ(adPoints(t).back(), "intervalstartbtn");
    t.steps(5);
    // Fade is inactive in the scene file, so finding it already proves that Go switched it on; its
    // opacity shows that it is moving.
    EXPECT_GT(t.find("Fade")->getComponent<game::TransisionScene>()->Transparent, 0.3f)
        << "fading to black while the countdown runs";
    // A second press while counting down only asks for its ad.
    const size_t ads = adPoints(t).size();
    press(t, "Go");
    EXPECT_EQ(adPoints(t).size(), ads + 1);
    // 40 minus the five steps run. A second press that restarted the countdown would show 40
    // again.
    EXPECT_EQ(gm().TransitionTimerFight, 35);
    // 5 and 34 steps leave the countdown at 1, so the frame that follows finishes it and the duel
    // scene is loaded.
    t.steps(34);
    t.frame();
    EXPECT_EQ(t.rt().activeSceneName(), "duel");
}

TEST_F(MenuButtons, GoIsRefusedWhileALockedAccessoryIsWorn) {
    TestRuntime t = make();
    onePlayer(t);
    gm().AccesorieB = 1;
    press(t, "accessB+");  // accessory 2 needs prize bit 5
    t.steps(1);
    press(t, "Go");
    // A refused Go leaves the page as it was: no countdown, customisation still open, and the
    // error clip instead of a fade.
    EXPECT_EQ(gm().TransitionTimerFight, 0);
    EXPECT_TRUE(gm().CharCustomize);
    EXPECT_EQ(adPoints(t).back(), "intervalstartbtn") << "the ad point is asked first";
    EXPECT_EQ(clips(t).back(), "t_wrong@1.00");
    // Unlocked, the same accessory goes.
    t.find("Acc B2")->getComponent<game::SkinBleu>()->Accessible = true;
    // No step runs after Accessible is set, so Go sees the flag exactly as written above.
    press(t, "Go");
    EXPECT_EQ(gm().TransitionTimerFight, 40);
}

TEST_F(MenuButtons, AccessoryOneWearsTheBodyColour) {
    TestRuntime t = make();
    onePlayer(t);
    // From 9 the press lands on colour 10, which is red, a colour the accessory's picture would
    // not have by chance.
    gm().player1Skin = 9;
    press(t, "skinB+");  // red
    gm().AccesorieB = 0;
    press(t, "accessB+");
    t.steps(1);
    EXPECT_TRUE(sprite(t, "Acc B1")->enabled());
    EXPECT_FALSE(sprite(t, "Acc B0")->enabled());
    EXPECT_EQ(sprite(t, "Acc B1")->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(MenuButtons, HomeDuringACountdownOnlyLogsAndDropsTheSecondPlayer) {
    TestRuntime t = make();
    onePlayer(t);
    // A running fight countdown blocks the way home, yet the press still has side effects: it
    // logs, drops the second player and asks for its ad.
    gm().TransitionTimerFight = 10;
    gm().TwoPlayerSurvival = true;
    press(t, "home", "home");
    EXPECT_TRUE(t.logged("Full BUG home"));
    EXPECT_FALSE(gm().TwoPlayerSurvival);
    EXPECT_EQ(gm().TransitionTimerHome, 0);
    EXPECT_NE(std::find(adPoints(t).begin(), adPoints(t).end(), "intervalmainmenu"),
              adPoints(t).end())
        << "its ad request still goes out";
    gm().TransitionTimerFight = 0;
    // With no countdown running, the same button leaves for real: it starts its own 40 steps, ends
    // survival, closes the customisation page and hides itself.
    gm().Survival = true;
    press(t, "home", "home");
    EXPECT_EQ(gm().TransitionTimerHome, 40);
    EXPECT_FALSE(gm().Survival);
    EXPECT_FALSE(gm().CharCustomize);
    EXPECT_FALSE(gm().home->activeSelf());
}

TEST_F(MenuButtons, SoundSwitchTogglesTheVolumeAndItsIndicator) {
    TestRuntime t = make();
    onePlayer(t);
    press(t, "son", "son");
    EXPECT_EQ(gm().Volume, 0);
    EXPECT_TRUE(gm().SoundStop->activeSelf());
    press(t, "son", "son");
    // The fixture gives 0.8 as both Volume and VolumeMax, so switching the sound back on must
    // bring back that level.
    EXPECT_FLOAT_EQ(gm().Volume, 0.8f);
    EXPECT_FALSE(gm().SoundStop->activeSelf());
}

TEST_F(MenuButtons, AddPlayerSwitchesTheSecondHumanInAndOut) {
    TestRuntime t = make();
    t.load("Menu");
    t.frame();
    press(t, "Fight");
    // The switch swaps two fields together: with TwoPlayerSurvival on, OnePlayer is off, and the
    // second press puts both back and closes the right panel.
    press(t, "AddPlayer");
    EXPECT_TRUE(gm().TwoPlayerSurvival);
    EXPECT_FALSE(gm().OnePlayer);
    EXPECT_EQ(gm().player2Te, "玩家 2");
    EXPECT_NE(t.find("Player Droite"), nullptr);
    EXPECT_NE(t.find("Coop badge"), nullptr) << "what a second player brings is shown";
    press(t, "AddPlayer");
    EXPECT_FALSE(gm().TwoPlayerSurvival);
    EXPECT_TRUE(gm().OnePlayer);
    EXPECT_EQ(t.find("Player Droite"), nullptr);
    // While a countdown runs the switch stays put.
    gm().TransitionTimerHome = 5;
    press(t, "AddPlayer");
    EXPECT_FALSE(gm().TwoPlayerSurvival);
}

TEST_F(MenuButtons, TitleButtonsWaitForIdleCountdownsAndSurvivalNeedsTheTitlePage) {
    TestRuntime t = make();
    t.load("Menu");
    t.frame();
    // A nonzero home countdown stands for a scene change under way; both title buttons must leave
    // the page alone until it is zero.
    gm().TransitionTimerHome = 5;
    press(t, "Single", "Player1");
    press(t, "Fight");
    EXPECT_FALSE(gm().CharCustomize);
    gm().TransitionTimerHome = 0;
    press(t, "Double", "Player2");
    EXPECT_TRUE(gm().CharCustomize);
    // The customisation page is open by now, so this press is ignored even though no countdown
    // runs.
    press(t, "Fight");
    EXPECT_FALSE(gm().Survival) << "survival is a title-page button";
}

TEST_F(MenuButtons, WeaponizeReturnsToTheCustomisationPage) {
    TestRuntime t = make();
    onePlayer(t);
    // An arena other than the starting 21, so the check at the end can tell a kept choice from a
    // reset one.
    gm().map = 4;
    press(t, "Go");
    t.steps(40);
    ASSERT_EQ(t.rt().activeSceneName(), "duel");
    // The duel scene has no such object, so press makes one there. It starts the home countdown,
    // whose 40 steps lead back to Menu.
    press(t, "Weaponize");
    EXPECT_EQ(gm().TransitionTimerHome, 40);
    t.steps(40);
    ASSERT_EQ(t.rt().activeSceneName(), "Menu");
    t.steps(1);
    EXPECT_TRUE(gm().CharCustomize);
    // The reloaded menu opens on the page the fight was chosen from.
    EXPECT_NE(t.find("Player Gauche"), nullptr);
    EXPECT_NE(t.find("Player Droite"), nullptr);
    EXPECT_EQ(t.find("Titre"), nullptr);
    // The choice has to outlast two scene loads, into the duel and back, although the Menu file is
    // read again.
    EXPECT_EQ(gm().map, 4);
    EXPECT_TRUE(gm().home->activeSelf());
}

}  // namespace
