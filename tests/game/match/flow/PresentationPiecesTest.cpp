/*
 * Pins down the exact motion of small presentation components, one fixed step at a time. The Fades
 * tests build one scene of sprites with different speeds and flags, start some of them through
 * Show and let others start with the scene, then compare the alpha read after each step with a
 * written-out sequence. The SharedPieces tests cover a name lookup that remembers its last answer,
 * a button that pulses between two scales, and an interpolation along an arc.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/flow/InfoStart.h"
#include "game/match/flow/bgAutomove.h"
#include "game/match/flow/makeview.h"
#include "game/match/menu/TransisionScene.h"
#include "game/match/menu/transitionInScene.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// The order of the objects in this scene matters: tests reach the inactive ones by root index, so
// Flash is 0, Stay 1, Curtain 4 and Blackout 5. Adding an object anywhere but at the end shifts
// those numbers.
class Fades : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("S", R"({ "scene": "S", "objects": [
            { "name": "Flash", "active": false, "components": [ { "type": "SpriteRenderer", "color": [0.2, 0.4, 0.6, 0] },
                { "type": "transitionInScene", "SpeedTrans": 0.25 } ] },
            { "name": "Stay", "active": false, "components": [ { "type": "SpriteRenderer" },
                { "type": "transitionInScene", "SpeedTrans": 0.25, "OneTime": true } ] },
            { "name": "OpenFlash", "components": [ { "type": "SpriteRenderer" },
                { "type": "transitionInScene", "SpeedTrans": 0.25, "Transparent": 0.5 } ] },
            { "name": "OpenStay", "components": [ { "type": "SpriteRenderer" },
                { "type": "transitionInScene", "SpeedTrans": 0.25, "OneTime": true } ] },
            { "name": "Curtain", "components": [ { "type": "SpriteRenderer" },
                { "type": "TransisionScene", "SpeedTrans": 0.25, "Transparent": 1 } ] },
            { "name": "Blackout", "active": false, "components": [ { "type": "SpriteRenderer" },
                { "type": "TransisionScene", "SpeedTrans": 0.3 } ] } ] })");
    }
    // Steps the runtime and records the sprite's alpha after each step, so the first entry is the
    // value after one step, not the starting value. The name is looked up again every time, which
    // requires the object to be active throughout.
    static std::vector<float> run(TestRuntime& t, const char* name, int steps) {
        std::vector<float> out;
        for (int i = 0; i < steps; ++i) {
            t.steps(1);
            out.push_back(t.find(name)->getComponent<engine::SpriteRenderer>()->color.a);
        }
        return out;
    }
    // The mode buttons' way in: the very frame the scene loaded, before any step.
    static void flash(TestRuntime& t, int root) {
        // An inactive object cannot be found by name, so it is taken from the scene's roots by
        // position.
        t.rt().scene().roots()[root]->getComponent<game::transitionInScene>()->Show();
    }
    TempAssets assets;
};

TEST_F(Fades, AFlashClimbsUntilOneMoreStepWouldPassNineTenthsThenFallsBack) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("S");
    flash(t, 0);
    // From 0.75 another 0.25 would give 1, past 0.9, so the fourth step already goes down to 0.5.
    // At zero the alpha stays put.
    EXPECT_EQ(run(t, "Flash", 8), (std::vector<float>{0.25f, 0.5f, 0.75f, 0.5f, 0.25f, 0, 0, 0}));
    engine::Color c = t.find("Flash")->getComponent<engine::SpriteRenderer>()->color;
    // Both sides get an alpha of 1, which leaves just red, green and blue to compare with the
    // values from the scene.
    EXPECT_EQ((engine::Color{c.r, c.g, c.b, 1}), (engine::Color{0.2f, 0.4f, 0.6f, 1}))
        << "only alpha moves";
    flash(t, 1);
    // With OneTime set there is no fall: the alpha climbs to 1 and stays there.
    EXPECT_EQ(run(t, "Stay", 6), (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1, 1}));
}

TEST_F(Fades, WhatIsActiveWhenTheSceneLoadsFadesOutOrInByItsOneTimeFlag) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("S");
    // The fade out starts from Transparent, so 0.5 less one step of 0.25 gives the first value.
    EXPECT_EQ(run(t, "OpenFlash", 3), (std::vector<float>{0.25f, 0, 0}));
    // Loading the scene again brings fresh objects, so the steps already run do not count for
    // OpenStay.
    t.load("S");
    EXPECT_EQ(run(t, "OpenStay", 5), (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1}));
}

TEST_F(Fades, TheCurtainClearsAtLoadAndFadesToBlackWhenActivatedLater) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("S");
    EXPECT_EQ(run(t, "Curtain", 5), (std::vector<float>{0.75f, 0.5f, 0.25f, 0, 0}));
    EXPECT_EQ(t.find("Curtain")->getComponent<engine::SpriteRenderer>()->color,
              (engine::Color{0, 0, 0, 0}));
    t.rt().scene().roots()[5]->getComponent<game::TransisionScene>()->Show();
    // At 0.3 a step the alpha goes 0.3, 0.6, 0.9; the fourth step would give 1.2 and is held at 1.
    std::vector<float> a = run(t, "Blackout", 5);
    EXPECT_FLOAT_EQ(a[0], 0.3f);
    EXPECT_FLOAT_EQ(a[2], 0.9f);
    EXPECT_FLOAT_EQ(a[3], 1);
    EXPECT_FLOAT_EQ(a[4], 1);
    // Deactivated and shown again (a round end, then "Go"), it darkens once more.
    t.find("Curtain")->setActive(false);
    t.rt().scene().roots()[4]->setActive(true);
    // It had cleared to zero, so one step of 0.25 upward shows that a later activation darkens
    // instead of clearing.
    EXPECT_FLOAT_EQ(run(t, "Curtain", 1)[0], 0.25f);
}

TEST(SharedPieces, InfoStartAnswersTheFirstMatchOrTheLastFound) {
    game::InfoStart info;
    // The name "a" appears twice on purpose: the answer 10 rather than 30 proves that the first
    // match wins.
    info.infoStarts = {{"a", 10}, {"b", 20}, {"a", 30}};
    EXPECT_EQ(info._getInfo("zz"), 0) << "nothing found yet";
    EXPECT_EQ(info._getInfo("a"), 10);
    EXPECT_EQ(info._getInfo("b"), 20);
    // An unknown name leaves temp as it was, so the result depends on the calls before it: here
    // the 20 found for "b".
    EXPECT_EQ(info._getInfo("zz"), 20);
    EXPECT_EQ(info.temp, 20);
}

TEST(SharedPieces, APulsingButtonSwingsBetweenItsBoundsAtAFixedStep) {
    TempAssets assets;
    assets.writeScene("S", R"({ "scene": "S", "objects": [
        { "name": "B", "scale": [1.5, 1.5], "components": [ { "type": "makeview" } ] },
        { "name": "N", "scale": [1.5, 1.5], "components": [ { "type": "makeview", "newButtonGrwo": true } ] } ] })");
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("S");
    auto* m = t.find("B")->getComponent<game::makeview>();
    // The bounds come from the starting scale of 1.5, multiplied by 1.1 for the upper one and
    // divided by 1.1 for the lower, about 1.364.
    EXPECT_FLOAT_EQ(m->Maxtaille, 1.65f);
    EXPECT_FLOAT_EQ(m->Mintaille, 1.5f / 1.1f);
    // Starting values outside the possible range, so that the first sample replaces both.
    float lo = 10, hi = 0;
    bool grewBack = false;
    for (int i = 0; i < 200; ++i) {
        t.steps(1);
        float s = t.find("B")->transform().localScale().x;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        grewBack |= m->grow;
    }
    EXPECT_TRUE(grewBack);
    // The scale may run slightly past a bound before it turns, hence the margin of 0.011 on either
    // side.
    EXPECT_GT(lo, m->Mintaille - 0.011f);
    EXPECT_LT(hi, m->Maxtaille + 0.011f);
    engine::Vec3 n = t.find("N")->transform().localScale();
    // With newButtonGrwo the height follows the width instead of matching it: a width of 1.5 would
    // give 0.85.
    EXPECT_FLOAT_EQ(n.y, n.x * 0.5f + 0.1f);
}

TEST(SharedPieces, SlerpTurnsAlongTheArcAndBlendsTheLength) {
    engine::Vec3 a{2, 0, 0}, b{0, 4, 0};
    engine::Vec3 mid = game::slerpPoint(a, b, 0.5f);
    // The lengths 2 and 4 blend to 3, while the direction turns 45 degrees, so x and y are both
    // about 2.12. A straight blend would give (1, 2).
    EXPECT_NEAR(mid.length(), 3, 1e-4);
    EXPECT_NEAR(mid.x, mid.y, 1e-4) << "half way round the quarter turn";
    EXPECT_NEAR(game::slerpPoint(a, b, 1).y, 4, 1e-4);
    EXPECT_NEAR(game::slerpPoint(a, b, 7).y, 4, 1e-4) << "t is clamped";
    // A zero vector has no direction to turn from, so the result is the plain midpoint (1, 1).
    engine::Vec3 z = game::slerpPoint({0, 0, 0}, {2, 2, 0}, 0.5f);
    EXPECT_NEAR(z.x, 1, 1e-5) << "from the origin the move is straight";
}

}  // namespace
