/*
 * Checks the saw's special, which lengthens the blade for part of the cool-down and then gives it
 * its own size back. A release starts it, and the tests then step to exact cool-down values and
 * read the local scales, the indicator and the blade's collider. Cooldown falls by one per step,
 * so the step counts are worked out from it and from the constants of SCi. The blade's scene scale
 * of 0.8 is the base for every expected length.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/weapons/melee/SCi.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using game::SCi;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// A weightless Blue saw: the arm carries the controller and the indicator, the blade is the
// one moving part under it, already scaled by the scene.
const char* kScene = R"J({ "objects": [
  { "name": "Stick", "components": [ { "type": "LeftJoystick", "enabled": false } ] },
  { "name": "Perso", "children": [
      { "name": "Bras", "position": [3, 0],
        "components": [ { "type": "Rigidbody2D", "gravityScale": 0, "mass": 1 } ] },
      { "name": "Scie1", "components": [
          { "type": "Rigidbody2D", "gravityScale": 0, "mass": 1 },
          { "type": "CircleCollider2D", "radius": 0.3 },
          { "type": "SCi", "maniment": 20, "symboleUlt": "Perso/Scie1/Ult", "leftJoystick": "Stick" } ],
        "children": [
          { "name": "Ult", "scale": [0.2, 0.2, 1], "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Scie11", "position": [0, 1.2], "scale": [0.5, 0.8, 1], "components": [
              { "type": "Rigidbody2D", "gravityScale": 0, "mass": 1 },
              { "type": "CircleCollider2D", "radius": 0.36 } ] } ] } ] }
] })J";

// Gives access by path to the arm, its blade and its indicator, because the special must change
// one of them and leave the others alone.
class Saw : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("sci", kScene);
        t.load("sci");
    }
    SCi& saw() { return *t.component<SCi>("Perso/Scie1"); }
    // Local scale, so a change on the arm would not show up in the blade's value and is checked
    // separately.
    engine::Vec3 scale(const char* name) { return t.find(name)->transform().localScale(); }
    engine::Color indicator() {
        return t.component<engine::SpriteRenderer>("Perso/Scie1/Ult")->color;
    }
    game::LeftJoystick& stick() { return *t.component<game::LeftJoystick>("Stick"); }
    void hold(engine::Vec2 v) {
        stick().inputVector = {v.x, v.y, 0};
        stick().IsTouching = v.x != 0 || v.y != 0;
    }
    // Holds the stick past the first-attack wait and lets go; the stretch is already in place when
    // this returns.
    void release() {
        hold({1, 0});
        t.steps(110);
        hold({});
        t.steps(1);
    }

    TempAssets assets;
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 7}};
};

TEST_F(Saw, StretchesTheBladeFivefoldUntilCooldown135ThenRestoresIt) {
    EXPECT_EQ(indicator(), (engine::Color{0, 1, 1, 1}));
    release();
    ASSERT_EQ(saw().Cooldown, SCi::kCooldown);
    EXPECT_EQ(indicator(), (engine::Color{0, 0, 0, 1}));
    // Five times the blade's own 0.8. A stretch that set the scale to a plain 5 would fail here.
    EXPECT_FLOAT_EQ(scale("Perso/Scie1/Scie11").y, 4.0f);
    EXPECT_FLOAT_EQ(scale("Perso/Scie1/Scie11").x, 0.5f) << "only the length grows";
    // The saw's own arm and its indicator keep their size.
    EXPECT_FLOAT_EQ(scale("Perso/Scie1").y, 1.0f);
    // The indicator is a child of the arm just like the blade, so this catches a stretch applied
    // to every child.
    EXPECT_FLOAT_EQ(scale("Perso/Scie1/Ult").y, 0.2f);

    // A release while stretched does nothing more.
    hold({1, 0});
    // Ends with the cool-down at kShrinkAt + 5, and the release step brings it to kShrinkAt + 4,
    // while the blade is still long.
    t.steps(SCi::kCooldown - SCi::kShrinkAt - 5);
    hold({});
    t.steps(1);
    EXPECT_FLOAT_EQ(scale("Perso/Scie1/Scie11").y, 4.0f);

    // Taken from the current value: at kShrinkAt + 4 this runs 3 steps and stops at kShrinkAt + 1,
    // the last step with the long blade.
    t.steps(saw().Cooldown - SCi::kShrinkAt - 1);
    EXPECT_FLOAT_EQ(scale("Perso/Scie1/Scie11").y, 4.0f) << "still long one step before";
    t.steps(1);
    ASSERT_EQ(saw().Cooldown, SCi::kShrinkAt);
    EXPECT_FLOAT_EQ(scale("Perso/Scie1/Scie11").y, 0.8f);

    // Runs the rest of the cool-down to zero, where the ready colour returns. The blade shrank
    // well before that, so size alone does not tell whether the saw is ready.
    t.steps(SCi::kShrinkAt);
    EXPECT_EQ(indicator(), (engine::Color{0, 1, 1, 1}));
}

TEST_F(Saw, TheStretchedBladeReachesFarther) {
    // The blade's collider follows its scale: a point 2 units up the blade is only inside it
    // while stretched.
    auto& blade = *t.find("Perso/Scie1/Scie11")->getComponent<engine::Collider2D>();
    // The first 1.2 is the blade's height in the scene, the second the distance above its centre.
    const engine::Vec2 tip = {0, 1.2f + 1.2f};
    t.steps(1);
    // The same point is tested before and after the release, so the stretch is what makes the
    // difference.
    EXPECT_FALSE(blade.overlapPoint(tip));
    release();
    EXPECT_TRUE(blade.overlapPoint(tip));
}

TEST_F(Saw, StretchesAgainAfterACompleteCooldown) {
    release();
    // The full cool-down has to pass, or the second release would be ignored.
    t.steps(SCi::kCooldown);
    release();
    // Had the first stretch been kept as the base, the second would give 4.0 x 5 = 20.
    EXPECT_FLOAT_EQ(scale("Perso/Scie1/Scie11").y, 4.0f) << "stretched from its own size, once";
}

}  // namespace
