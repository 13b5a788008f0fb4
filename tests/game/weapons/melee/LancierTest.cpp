#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/weapons/melee/Lancier.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using game::Lancier;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// A Blue pair of spears in a weightless fighter with both arms, steered by a stick the test
// holds; the arms are found by name, the javelin is the spear's child until it wakes.
const char* kScene = R"J({ "objects": [
  { "name": "Stick", "components": [ { "type": "LeftJoystick", "enabled": false } ] },
  { "name": "Perso", "children": [
      { "name": "Bras", "position": [3, 0],
        "components": [ { "type": "Rigidbody2D", "gravityScale": 0, "mass": 1 } ] },
      { "name": "Bras 2", "position": [-3, 0],
        "components": [ { "type": "Rigidbody2D", "gravityScale": 0, "mass": 1 } ] },
      { "name": "Spear11", "position": [0, 5], "rotation": 30, "components": [
          { "type": "Rigidbody2D", "gravityScale": 0, "mass": 1 },
          { "type": "Lancier", "maniment": 40, "ReculLance": 20, "Montagne": "Perso/Spear11/Javelot",
            "symboleUlt": "Perso/Spear11/Ult", "leftJoystick": "Stick" } ],
        "children": [
          { "name": "Ult", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Javelot", "active": false, "position": [0, 20],
            "components": [ { "type": "Rigidbody2D", "gravityScale": 0, "mass": 0.5 } ] } ] } ] }
] })J";

class Javelin : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("lancier", kScene);
        t.load("lancier");
    }
    Lancier& spear() { return *t.component<Lancier>("Perso/Spear11"); }
    engine::GameObject& javelin() { return *spear().Montagne; }
    engine::Rigidbody2D& body(engine::GameObject& o) {
        return *o.getComponent<engine::Rigidbody2D>();
    }
    engine::Rigidbody2D& arm(const char* name) { return *t.component<engine::Rigidbody2D>(name); }
    engine::Color indicator() {
        return t.component<engine::SpriteRenderer>("Perso/Spear11/Ult")->color;
    }
    void hold(engine::Vec2 v) {
        stick().inputVector = {v.x, v.y, 0};
        stick().IsTouching = v.x != 0 || v.y != 0;
    }
    game::LeftJoystick& stick() { return *t.component<game::LeftJoystick>("Stick"); }
    // Pushes the stick past the first-attack wait and lets go: the throw is in the last step.
    void release(engine::Vec2 aim) {
        hold(aim);
        t.steps(110);
        hold({});
        t.steps(1);
    }

    TempAssets assets;
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 5}};
};

TEST_F(Javelin, ThrowsFromTheSpearAlongTheLastStickDirection) {
    ASSERT_EQ(javelin().parentObject(), nullptr) << "the javelin must not ride with the spear";
    EXPECT_EQ(indicator(), (engine::Color{0, 1, 1, 1}));
    // A javelin still flying from somewhere else is stopped before the new throw.
    javelin().setActive(true);
    body(javelin()).setVelocity({0, -40});
    javelin().setActive(false);

    release({0.6f, 0.8f});
    ASSERT_EQ(spear().Cooldown, Lancier::kCooldown);
    ASSERT_TRUE(javelin().activeSelf());
    EXPECT_EQ(indicator(), (engine::Color{0, 0, 0, 1}));
    const engine::Vec2 v = body(javelin()).velocity();
    // Impulse = last input x 25 on a 0.5 mass: (0.6, 0.8) x 50.
    EXPECT_NEAR(v.x, 30, 0.5);
    EXPECT_NEAR(v.y, 40, 0.5);
    EXPECT_NEAR(javelin().transform().rotation(), spear().transform().rotation(), 1e-3);
}

TEST_F(Javelin, PullsTheOtherArmAgainstTheStick) {
    hold({1, 0});
    t.steps(20);
    EXPECT_GT(arm("Perso/Bras").velocity().x, 0.1f);
    EXPECT_LT(arm("Perso/Bras 2").velocity().x, -0.1f);
    // The other arm's pull is ReculLance, half of maniment here.
    EXPECT_NEAR(arm("Perso/Bras 2").velocity().x, -0.5f * arm("Perso/Bras").velocity().x, 1e-3);
}

TEST_F(Javelin, ThrowsAgainOnlyAfterTheCooldownWithTheReadyColour) {
    release({1, 0});
    javelin().setActive(false);
    hold({0, 1});
    t.steps(Lancier::kCooldown - 20);
    hold({});
    t.steps(1);
    EXPECT_FALSE(javelin().activeSelf()) << "a release while cooling down throws nothing";
    hold({0, 1});
    t.steps(25);
    EXPECT_EQ(indicator(), (engine::Color{0, 1, 1, 1}));
    hold({});
    t.steps(1);
    EXPECT_TRUE(javelin().activeSelf());
    EXPECT_EQ(spear().Cooldown, Lancier::kCooldown);
    EXPECT_GT(body(javelin()).velocity().y, 10);
}

}  // namespace
