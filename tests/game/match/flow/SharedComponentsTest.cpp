/*
 * Exercises small components that several scenes share, each through its visible effect on a
 * neighbouring object: a toast under the canvas, a background's scale, a caption's visibility, an
 * animator's trigger. One fixture scene holds all of them, and each test loads it in a fresh
 * runtime and advances whole frames, because several effects show up after a frame or a short
 * delay. The last test uses the menu assets instead and follows the match settings through
 * quitting and starting again.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/match/flow/BackgroundAutoScale.h"
#include "game/match/flow/FadeScript.h"
#include "game/match/flow/PanelAnimator.h"
#include "game/match/flow/TIP.h"
#include "game/match/menu/ButtonControl.h"
#include "game/match/settings/GameManager.h"
#include "tests/game/match/menu/MenuFixture.h"

using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// Supplies the sprite, the toast template and the scene for the tests below. The sprite's size of
// 4 by 2 and the camera's orthographicSize of 5 feed the expected background scales, and the order
// of the canvas children feeds the toast's sibling index, so changing any of them means changing
// those expectations too.
class SharedComponents : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write("sprites/wide.json",
                     R"({ "size": [4, 2], "shapes": [ { "type": "rect" } ] })");
        assets.writeTemplate("TIP",
                             R"({ "template": "TIP", "object": { "name": "Toast", "active": false,
            "components": [ { "type": "RectTransform" } ],
            "children": [ { "name": "Message", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } })");
        assets.writeScene("S", R"({ "scene": "S", "objects": [
            { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
                { "name": "Toaster", "components": [ { "type": "RectTransform" }, { "type": "TIP" } ] },
                { "name": "Other", "components": [ { "type": "RectTransform" } ] } ] },
            { "name": "Back", "scale": [3, 3], "components": [ { "type": "SpriteRenderer", "sprite": "wide" }, { "type": "BackgroundAutoScale" } ] },
            { "name": "Tall", "components": [ { "type": "SpriteRenderer", "sprite": "wide" }, { "type": "BackgroundAutoScale", "noneX": true } ] },
            { "name": "Notice", "components": [ { "type": "SpriteRenderer", "enabled": false } ] },
            { "name": "Caption", "components": [ { "type": "TextMesh", "text": "x" }, { "type": "CopieSprite", "SpriteCopie": "Notice" } ] },
            { "name": "Panel", "components": [ { "type": "Animator", "enabled": false }, { "type": "PanelAnimator" }, { "type": "FadeScript" } ] },
            { "name": "Box", "components": [ { "type": "MenuType" } ], "children": [ { "name": "OnBack" } ] } ] })");
    }
    TempAssets assets;
};

TEST_F(SharedComponents, AToastGoesOnTopOfItsCanvasAndIsGoneSevenTenthsOfASecondLater) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("S");
    t.frame();
    t.find("Toaster")->getComponent<game::TIP>()->ShowMessage("车辆已解锁");
    engine::GameObject* toast = t.find("Canvas/Toast");
    ASSERT_NE(toast, nullptr) << "instantiated under the canvas and shown";
    // Toaster and Other hold places 0 and 1, so the last place is 2; later siblings are drawn over
    // earlier ones.
    EXPECT_EQ(toast->transform().siblingIndex(), 2) << "in front of its siblings";
    EXPECT_EQ(toast->findChild("Message")->getComponent<engine::Text>()->text, "车辆已解锁");
    // 40 frames are about 0.667 s and three more make about 0.717 s, so the two checks sit on
    // either side of 0.7 s, which is 42 frames.
    t.frames(40);
    EXPECT_NE(t.find("Canvas/Toast"), nullptr);
    t.frames(3);
    EXPECT_EQ(t.find("Canvas/Toast"), nullptr);
}

TEST_F(SharedComponents, WithoutItsTemplateTheToastSaysSoInsteadOfFailingQuietly) {
    // A separate asset folder without the template; the fixture's own would supply one.
    TempAssets bare;
    bare.writeScene(
        "S",
        R"({ "scene": "S", "objects": [ { "name": "Toaster", "components": [ { "type": "TIP" } ] } ] })");
    TestRuntime t({.assetRoot = bare.root(), .physics = false, .presentation = true});
    t.load("S");
    // The first complaint comes as the scene loads, before anyone asks for a toast; the second
    // also quotes the text that could not be shown.
    EXPECT_TRUE(t.logged("TIP: no toast template"));
    t.find("Toaster")->getComponent<game::TIP>()->ShowMessage("hello");
    EXPECT_TRUE(t.logged("cannot show \"hello\""));
}

TEST_F(SharedComponents, TheBackgroundFitsTheViewOnceTheScreenIsKnown) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    // Set before the load, since the expected scale is worked out from this size.
    t.rt().input().setScreenSize(1600, 900);
    t.load("S");
    t.frame();
    // One frame is about 0.017 s, so the scale of 3 from the scene is still there; after four
    // frames, about 0.067 s, the fit has been done.
    EXPECT_FLOAT_EQ(t.find("Back")->transform().localScale().x, 3) << "not before 0.05 s";
    t.frames(3);
    engine::Vec3 s = t.find("Back")->transform().localScale();
    // The view is 2 * 5 = 10 units high and 10 / 900 * 1600, about 17.78, wide. Divided by the
    // sprite's width of 4 this gives about 4.44, and 10 divided by its height of 2 gives 5. The
    // original scale of 3 plays no part.
    EXPECT_NEAR(s.x, (2 * 5.0f / 900 * 1600) / 4, 1e-4);
    EXPECT_NEAR(s.y, 2 * 5.0f / 2, 1e-4);
    engine::Vec3 tall = t.find("Tall")->transform().localScale();
    EXPECT_FLOAT_EQ(tall.x, 1) << "noneX leaves the width at the reset scale";
    EXPECT_NEAR(tall.y, 5, 1e-4);
    // Two objects carry the component, and the shared instance ends up as the one listed later in
    // the scene.
    EXPECT_EQ(game::BackgroundAutoScale::instance.get(),
              t.find("Tall")->getComponent<game::BackgroundAutoScale>());
}

TEST_F(SharedComponents, ACopiedPictureShowsExactlyWhileItsModelDoes) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("S");
    t.frame();
    auto* caption = t.find("Caption")->getComponent<engine::TextMesh>();
    // The caption starts with its own text enabled; it is off here because Notice, the object it
    // copies, has its renderer disabled.
    EXPECT_FALSE(caption->enabled());
    t.find("Notice")->getComponent<engine::SpriteRenderer>()->setEnabled(true);
    // The copy follows in the next frame, not at the moment the model changes.
    t.frame();
    EXPECT_TRUE(caption->enabled());
}

TEST_F(SharedComponents, PanelAndFadeControllersFireTheirTriggers) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("S");
    t.frame();
    engine::GameObject* panel = t.find("Panel");
    // Both controllers sit on the same object and drive this one animator, which is why "show" and
    // "hide" each occur twice in the cases.
    auto* anim = panel->getComponent<engine::Animator>();
    auto* pa = panel->getComponent<game::PanelAnimator>();
    auto* fade = panel->getComponent<game::FadeScript>();
    struct Case {
        std::function<void()> call;
        const char* trigger;
    };
    for (const Case& c :
         {Case{[&] { pa->showStart(); }, "start"}, Case{[&] { pa->show(); }, "show"},
          Case{[&] { pa->hide(); }, "hide"}, Case{[&] { fade->showFade(); }, "show"},
          Case{[&] { fade->hideFade(); }, "hide"}}) {
        // Switched off before every call, so that finding it enabled afterwards proves the call
        // itself turned it on, even for the hiding triggers.
        anim->setEnabled(false);
        c.call();
        EXPECT_TRUE(anim->enabled()) << c.trigger;
        EXPECT_EQ(anim->lastTrigger(), c.trigger);
    }
    pa->disableAnimator();
    EXPECT_FALSE(anim->enabled());
    // Turns the animator back on first; otherwise the check after DisableAnim would pass without
    // it doing anything.
    fade->showFade();
    fade->DisableAnim();
    EXPECT_FALSE(anim->enabled());
    pa->disableGO();
    // The object is inactive rather than destroyed, so the pointers taken above remain usable and
    // showFade can activate it again.
    EXPECT_EQ(t.find("Panel"), nullptr);
    fade->showFade();
    EXPECT_NE(t.find("Panel"), nullptr) << "a fade brings its object back";
}

TEST_F(SharedComponents, TheBackChildOfAPanelShowsOnlyInGatheredMode) {
    assets.writeScene("Boot", R"({ "scene": "Boot", "objects": [
        { "name": "MyAdSDKManger", "components": [ { "type": "MyAdSDKManger" } ] } ] })");
    for (bool gather : {true, false}) {
        engine::DesktopHostConfig cfg;
        cfg.isGather = gather;
        // Declared before the runtime that is given its address: locals are destroyed in reverse
        // order, so the host outlives its user.
        engine::DesktopHost host(cfg);
        TestRuntime t(
            {.assetRoot = assets.root(), .physics = false, .presentation = true, .android = true});
        t.rt().setHost(&host);
        // The fixture scene has no MyAdSDKManger of its own, so Boot is loaded first to bring one
        // up under this host.
        t.load("Boot");
        t.load("S");
        // The lookup returns null for an inactive object, so the comparison covers both modes:
        // present when gathered, hidden when not.
        EXPECT_EQ(t.find("Box/OnBack") != nullptr, gather) << gather;
    }
}

TEST(QuitButton, EndsTheMatchSettingsAndLeavesForTheQuitScene) {
    TempAssets a;
    menu_fixture::writeMenuAssets(a);
    a.writeScene(
        "Quit",
        R"({ "scene": "Quit", "objects": [ { "name": "B", "components": [ { "type": "ButtonControl" } ] } ] })");
    TestRuntime t({.assetRoot = a.root(), .physics = false, .presentation = true});
    t.load("Menu");
    t.frame();
    // A value different from the default of 21, so that the last check can tell new settings from
    // ones carried over.
    game::GameManager::instance->map = 9;
    t.load("Quit");
    t.find("B")->getComponent<game::ButtonControl>()->QuitGame();
    // The instance is already cleared when QuitGame returns, while the scene change is checked
    // after a frame has run.
    EXPECT_FALSE(game::GameManager::instance);
    t.frame();
    EXPECT_EQ(t.rt().activeSceneName(), "Attention");
    t.load("Menu");
    EXPECT_EQ(game::GameManager::instance->map, 21) << "a fresh start from the defaults";
}

}  // namespace
