#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/DuelLayers.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/weapons/melee/Hache.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using game::Hache;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// A Blue axe in a weightless fighter (torso and arm), steered by a stick the test holds; the
// ground and a wall are far away, so only the test's own calls touch them.
const char* kScene = R"J({ "objects": [
  { "name": "Stick", "components": [ { "type": "LeftJoystick", "enabled": false } ] },
  { "name": "Sol", "tag": "sol", "position": [0, -50],
    "components": [ { "type": "BoxCollider2D", "size": [4, 1] } ] },
  { "name": "Mur", "tag": "mur", "position": [50, 0],
    "components": [ { "type": "BoxCollider2D", "size": [1, 4] } ] },
  { "name": "Perso", "children": [
      { "name": "Corps", "components": [ { "type": "Rigidbody2D", "gravityScale": 0, "mass": 40 } ] },
      { "name": "Bras", "position": [3, 0],
        "components": [ { "type": "Rigidbody2D", "gravityScale": 0, "mass": 1 } ] },
      { "name": "Hache1", "layer": 9, "position": [-3, 0], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0, "mass": 1 },
          { "type": "Hache", "maniment": 50, "Montagne": "Perso/Hache1/Montagne",
            "symboleUlt": "Perso/Hache1/Ult", "leftJoystick": "Stick" } ],
        "children": [
          { "name": "Ult", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Montagne", "active": false } ] } ] }
] })J";

class Axe : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("axe", kScene);
        t.load("axe");
    }
    Hache& axe() { return *t.rt().find("Perso/Hache1")->getComponent<Hache>(); }
    engine::Rigidbody2D& torso() { return *t.component<engine::Rigidbody2D>("Perso/Corps"); }
    game::LeftJoystick& stick() { return *t.component<game::LeftJoystick>("Stick"); }
    void hold(engine::Vec2 v) {
        stick().inputVector = {v.x, v.y, 0};
        stick().IsTouching = v.x != 0 || v.y != 0;
    }
    // Pushes the stick past the first-attack wait and lets go: the attack starts in the last
    // of these steps.
    void release(engine::Vec2 aim) {
        hold(aim);
        t.steps(110);
        hold({});
        t.steps(1);
    }
    engine::Collider2D& collider(const char* name) {
        return *t.component<engine::Collider2D>(name);
    }

    TempAssets assets;
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 3}};
};

TEST_F(Axe, LeapsTwentyStepsSteeredByTheStickThenSlamsThirtyNine) {
    release({1, 0});
    ASSERT_EQ(axe().Cooldown, Hache::kCooldown);
    EXPECT_EQ(t.find("Perso/Hache1")->layer(), game::DuelLayers::BlueSpecial);
    EXPECT_EQ(torso().constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(t.component<engine::SpriteRenderer>("Perso/Hache1/Ult")->color,
              (engine::Color{1, 1, 1, 1}));

    // The release step already pushed once; keep aiming right through the leap.
    hold({1, 0});
    int up = 1, down = 0, still = 0;
    float vy = torso().velocity().y;
    for (int i = 0; i < 100; ++i) {
        t.steps(1);
        const float now = torso().velocity().y;
        if (now > vy + 1e-4f) {
            ++up;
        } else if (now < vy - 1e-4f) {
            ++down;
        } else {
            ++still;
        }
        vy = now;
    }
    EXPECT_EQ(up, 20);
    EXPECT_EQ(down, 39);
    EXPECT_GT(torso().velocity().x, 0) << "the stick steers the leap sideways";

    // Back on the weapon layer, free to turn, once the attack is over.
    t.steps(Hache::kCooldown - 100 - Hache::kRecovered);
    ASSERT_EQ(axe().Cooldown, Hache::kRecovered);
    EXPECT_EQ(t.find("Perso/Hache1")->layer(), game::DuelLayers::BlueWeapon);
    EXPECT_EQ(torso().constraints(), engine::RigidbodyConstraints2D::None);
}

TEST_F(Axe, RaisesOneShockWaveOnTheFirstGroundTouchOfTheSlam) {
    engine::GameObject& wave = *axe().Montagne;
    ASSERT_EQ(wave.parentObject(), nullptr) << "the wave stays where it was raised";

    // Before any attack a ground touch does nothing.
    axe().onTriggerEnter(collider("Sol"));
    EXPECT_FALSE(wave.activeSelf());

    release({0.5f, 0});
    hold({});
    // Still rising (Cooldown above 244): no wave.
    axe().onTriggerEnter(collider("Sol"));
    EXPECT_FALSE(wave.activeSelf());
    t.steps(30);
    // A wall is not the ground.
    axe().onTriggerEnter(collider("Mur"));
    EXPECT_FALSE(wave.activeSelf());
    axe().onTriggerStay(collider("Sol"));
    EXPECT_TRUE(wave.activeSelf());
    EXPECT_TRUE(axe().Impact);
    EXPECT_NEAR(wave.transform().position().x, t.find("Perso/Hache1")->transform().position().x,
                1e-4);

    // Once it has died away, further touches of the same attack raise no second wave.
    wave.setActive(false);
    axe().onTriggerEnter(collider("Sol"));
    EXPECT_FALSE(wave.activeSelf());
}

TEST_F(Axe, CannotAttackAgainUntilTheCooldownRunsOut) {
    release({1, 0});
    hold({1, 0});
    t.steps(Hache::kCooldown - 5);
    hold({});
    t.steps(1);
    EXPECT_LT(axe().Cooldown, Hache::kCooldown - 100) << "a release while cooling down is ignored";
    hold({1, 0});
    t.steps(10);
    hold({});
    t.steps(1);
    EXPECT_EQ(axe().Cooldown, Hache::kCooldown);
}

}  // namespace
