/*
 * Plays one full special of the katana, from release through the strong phase to ready again, and
 * measures it by its effect on the body. The test writes the stick's values, steps the physics and
 * reads velocity, maniment, the fire object and the indicator colour. The steps form one timeline,
 * so changing an early count shifts every later check.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/weapons/melee/katana.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using game::katana;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// A weightless Blue katana steered by a stick the test holds.
const char* kScene = R"J({ "objects": [
  { "name": "Stick", "components": [ { "type": "LeftJoystick", "enabled": false } ] },
  { "name": "Perso", "children": [
      { "name": "Katana1", "components": [
          { "type": "Rigidbody2D", "gravityScale": 0, "mass": 50 },
          { "type": "katana", "maniment": 30, "fire": "Perso/Katana1/Feu",
            "symboleUlt": "Perso/Katana1/Ult", "leftJoystick": "Stick" } ],
        "children": [
          { "name": "Ult", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Feu", "active": false } ] } ] }
] })J";

// Loads a fresh scene for each test, with the blade and its rigid body on the same object.
class Katana : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("katana", kScene);
        t.load("katana");
    }
    katana& blade() { return *t.component<katana>("Perso/Katana1"); }
    engine::Rigidbody2D& body() { return *t.component<engine::Rigidbody2D>("Perso/Katana1"); }
    engine::Color indicator() {
        return t.component<engine::SpriteRenderer>("Perso/Katana1/Ult")->color;
    }
    // A zero vector also clears IsTouching, so hold({}) is how a test lets go of the stick.
    void hold(engine::Vec2 v) {
        auto& s = *t.component<game::LeftJoystick>("Stick");
        s.inputVector = {v.x, v.y, 0};
        s.IsTouching = v.x != 0 || v.y != 0;
    }

    TempAssets assets;
    // Needs assets.root(), so it must stay declared after assets.
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 4}};
};

TEST_F(Katana, SteersTenTimesHarderFor147StepsAfterItsRelease) {
    EXPECT_EQ(indicator(), (engine::Color{0, 1, 1, 1}));
    hold({1, 0});
    // Long enough to get past the wait before the first attack; the release on the following step
    // then starts the special.
    t.steps(110);
    hold({});
    t.steps(1);
    ASSERT_EQ(blade().Cooldown, katana::kCooldown);
    EXPECT_TRUE(blade().fire->activeSelf());
    // Three looks are told apart: cyan when ready, faint white during the strong phase, full white
    // for the rest of the cool-down.
    EXPECT_EQ(indicator(), (engine::Color{1, 1, 1, 0.3f}));

    // Push right again and watch the push each step gives the blade.
    hold({1, 0});
    float vx = body().velocity().x;
    int strong = 0, weak = 0;
    float strongGain = 0, weakGain = 0;
    for (int i = 0; i < 200; ++i) {
        t.steps(1);
        // Velocity gained in this one step, which compares pushes without the speed already built
        // up.
        const float gain = body().velocity().x - vx;
        vx = body().velocity().x;
        // 100 lies between the normal maniment of 30 and the tenfold 300, so it separates the two
        // phases cleanly.
        if (blade().maniment > 100) {
            ++strong;
            strongGain = gain;
        } else {
            ++weak;
            weakGain = gain;
        }
    }
    // The release step came before this loop and is not counted; the other 53 of the 200 steps are
    // weak.
    EXPECT_EQ(strong, 147);
    // Each variable holds the last gain of its phase, and the 5% margin leaves room for small
    // differences between steps.
    EXPECT_NEAR(strongGain, weakGain * 10, std::abs(weakGain) * 0.05f);
    EXPECT_FLOAT_EQ(blade().maniment, 30);
    EXPECT_FALSE(blade().fire->activeSelf());
    EXPECT_EQ(indicator(), (engine::Color{1, 1, 1, 1}));

    // Ready again (the side's colour) once the cool-down has run out.
    hold({});
    // The loop above already used 200 steps of the cool-down. The stick is let go first, so no new
    // special can start when it ends.
    t.steps(katana::kCooldown - 200);
    EXPECT_EQ(indicator(), (engine::Color{0, 1, 1, 1}));
}

}  // namespace
