/*
 * Checks the sceptre's three spells from arming to effect. The test holds the stick to arm, writes
 * StatePower to pick the spell, and lets go to cast; the sceptre then takes an inactive object
 * from that spell's pool and starts its cool-down. Each pool holds a single object, so which one
 * is active tells what was cast. The teleport test goes on to follow the carrier step by step
 * until it has moved the caster.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/weapons/projectile/Baguette.h"
#include "game/weapons/special/teleport.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// A Blue caster floating still: its torso, the sceptre (turned 30 degrees) with one bolt, one
// crate and one teleport carrier, weightless so they fly on, and a stick the test holds.
constexpr const char* kScene = R"J({ "objects": [
  { "name": "SoundEffect", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
  { "name": "Stick", "components": [ { "type": "LeftJoystick", "enabled": false } ] },
  { "name": "Perso", "children": [
    { "name": "Corps", "position": [0, 0], "components": [ { "type": "Rigidbody2D", "gravityScale": 0 } ] },
    { "name": "Arme", "position": [1, 0], "rotation": 30, "components": [
        { "type": "Rigidbody2D", "gravityScale": 0 },
        { "type": "LineRenderer" },
        { "type": "Baguette", "rb": "Perso/Arme", "trail": "Perso/Arme", "leftJoystick": "Stick",
          "speed": -0.5, "arrow": ["Perso/Bolt"], "caisse": ["Perso/Crate"],
          "Teleportation": ["Perso/Carrier"] } ] },
    { "name": "Bolt", "active": false, "components": [
        { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "DestroyInTime", "timeToDesactive": 500 } ] },
    { "name": "Crate", "active": false, "components": [
        { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "DestroyInTime", "timeToDesactive": 500 } ] },
    { "name": "Carrier", "active": false, "components": [
        { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "teleport" },
        { "type": "DestroyInTime", "timeToDesactive": 500 } ] } ] } ] })J";

// Shares the scene and the stick control; the projectiles stay active for long after a cast
// because their timers are set to 500.
class Sceptre : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene has to be written before the load that reads it.
        assets.writeScene("sceptre", kScene);
        t.load("sceptre");
    }
    void hold(engine::Vec2 v) {
        auto& s = *t.component<game::LeftJoystick>("Stick");
        s.inputVector = {v.x, v.y, 0};
        // Letting go is the same call with a zero vector, which clears IsTouching and so triggers
        // the cast of an armed sceptre.
        s.IsTouching = v.x != 0 || v.y != 0;
    }
    // Looks among the children of Perso, where the sceptre, the torso and the projectiles all sit,
    // including those still switched off.
    engine::GameObject& obj(const char* n) { return *t.rt().find("Perso")->findChild(n); }
    game::Baguette& sceptre() { return *obj("Arme").getComponent<game::Baguette>(); }
    // Arms after the first 100 steps and lets go: the cast happens on the release step.
    void castAfterArming(int spell) {
        hold({0, 1});
        t.steps(102);
        // Written after arming and just before the release, so the spell is the one asked for and
        // not one the sceptre picked itself.
        sceptre().StatePower = spell;
        hold({0, 0});
        t.steps(1);
    }

    TempAssets assets;
    // Must follow assets, whose root it takes when it is built.
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 3}};
};

TEST_F(Sceptre, EachSpellCastsItsOwnProjectileAndTheTrailTurnsWhiteWhileCooling) {
    struct Case {
        int spell;
        const char* cast;
        engine::Color ready;
    };
    // Spell number, the object it should bring out, and the trail colour while it is ready: red,
    // green and magenta.
    for (const Case c : {Case{0, "Bolt", {1, 0, 0, 1}}, Case{1, "Crate", {0, 1, 0, 1}},
                         Case{2, "Carrier", {1, 0, 1, 1}}}) {
        SCOPED_TRACE(c.cast);
        // Loads the scene again for each spell, so the cool-down and the active projectile of the
        // previous case do not carry over. The framework has already called it once before the
        // first case.
        SetUp();
        hold({0, 1});
        t.steps(102);
        sceptre().StatePower = c.spell;
        // One more step with the stick still held lets the trail take the colour of the spell just
        // written.
        t.steps(1);
        // Fetched after the reload and kept as a reference, so the checks after the cast see the
        // new colours of the same trail.
        const auto& trail = *obj("Arme").getComponent<engine::LineRenderer>();
        EXPECT_EQ(trail.startColor.r, c.ready.r);
        EXPECT_EQ(trail.startColor.g, c.ready.g);
        EXPECT_EQ(trail.startColor.b, c.ready.b);
        hold({0, 0});
        t.steps(1);
        // Also checks that the other two pools stayed untouched.
        for (const char* n : {"Bolt", "Crate", "Carrier"})
            EXPECT_EQ(obj(n).activeSelf(), std::string(n) == c.cast) << n;
        EXPECT_EQ(sceptre().Cooldown, game::Baguette::kCooldown);
        EXPECT_EQ(trail.startColor.g, 1.0f);  // white
        EXPECT_EQ(trail.startColor.b, 1.0f);
        EXPECT_EQ(trail.startColor.r, 1.0f);
        // The cast may leave another spell selected, so only the valid range is checked: 0 up to
        // but not including kSpells.
        EXPECT_GE(sceptre().StatePower, 0);
        EXPECT_LT(sceptre().StatePower, game::Baguette::kSpells);
        if (c.spell == 1) {
            auto& crate = *obj("Crate").getComponent<engine::Rigidbody2D>();
            // The crate leaves turned 45 degrees from the sceptre, which itself stands at 30, so
            // 75 in all.
            EXPECT_NEAR(crate.rotation(), 30 + 45, 1e-3);
        }
        if (c.spell == 0) {
            // Pushed along the sceptre's tip (its own +y, turned 30 degrees).
            const engine::Vec2 v = obj("Bolt").getComponent<engine::Rigidbody2D>()->velocity();
            t.steps(1);
            const engine::Vec2 w = obj("Bolt").getComponent<engine::Rigidbody2D>()->velocity();
            // Taking the larger of the two x values means both must be negative. Turned left by 30
            // degrees, (0, 1) becomes about (-0.5, 0.87), hence x below zero and y above.
            EXPECT_LT((w.x > v.x ? w.x : v.x), 0.0f);  // +y turned left by 30 points to -x
            EXPECT_GT(w.y, 0.0f);
        }
    }
}

TEST_F(Sceptre, ACastWithItsPoolInFlightIsSkippedButStillCoolsDown) {
    // Takes the only bolt out of the pool, so the cast finds nothing free to send.
    obj("Bolt").setActive(true);
    castAfterArming(0);
    // The full cool-down shows that the release counted as a cast, even with no projectile to
    // launch.
    EXPECT_EQ(sceptre().Cooldown, game::Baguette::kCooldown);
    EXPECT_TRUE(obj("Bolt").activeSelf());
}

TEST_F(Sceptre, TheCarrierBringsTheCasterToItOnItsThirtyFourthStep) {
    castAfterArming(2);
    auto& torso = *obj("Corps").getComponent<engine::Rigidbody2D>();
    auto& carrier = *obj("Carrier").getComponent<engine::Rigidbody2D>();
    // Stops two steps before the jump; the torso must still be at its start, so the caster has not
    // moved early.
    t.steps(32);
    EXPECT_TRUE(obj("Carrier").activeSelf());
    EXPECT_NEAR(torso.position().x, 0, 1e-3);
    t.steps(1);  // 33: the caster's collisions go off
    // Read one step before the jump, because the expected landing point is worked out from where
    // the carrier is now.
    const engine::Vec2 at = carrier.position();
    t.steps(1);  // 34: the jump, a tenth past the carrier away from the torso
    // The torso starts at the origin, so this is 1.1 times the carrier's position: a carrier at
    // (2, 3) would put the torso at (2.2, 3.3).
    const engine::Vec2 expected = at + (at - engine::Vec2{0, 0}) / 10;
    // The carrier flies on for one more step after its position was read, so the margin is wider
    // than in the check before the jump.
    EXPECT_NEAR(torso.position().x, expected.x, 0.2);
    EXPECT_NEAR(torso.position().y, expected.y, 0.2);
    t.steps(1);  // 35: the carrier goes out
    EXPECT_FALSE(obj("Carrier").activeSelf());
}

}  // namespace
