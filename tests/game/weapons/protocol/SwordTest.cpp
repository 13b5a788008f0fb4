/*
 * Drives a sword or hammer through its charge, release, thrust and refill cycle, and checks the
 * weapon's fields after exact numbers of fixed steps. Each test writes a small scene to temporary
 * assets, loads it, sets the stick by hand and advances the runtime. The usual path is to hold the
 * stick until the weapon arms, let go so that it fires, then watch the gauge drain and fill. The
 * gauge runs backwards: -3.4 is full and 0 is empty.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/fighter/Jambe.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/weapons/protocol/Hammer.h"
#include "game/weapons/protocol/Sword.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using game::Hammer;
using game::Sword;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// A Blue weapon in a fighter with two legs, steered by a stick the test holds itself (the
// stick's own step is off, so nothing but the test moves it).
const char* kScene = R"J({ "objects": [
  { "name": "Stick", "components": [ { "type": "LeftJoystick", "enabled": false } ] },
  { "name": "Perso", "children": [
      { "name": "Cuisse", "components": [ { "type": "Jambe", "enabled": false } ] },
      { "name": "Cuisse 2", "components": [ { "type": "Jambe", "enabled": false } ] },
      { "name": "Epee", "position": [0, 0], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0, "bodyType": "Kinematic" },
          { "type": "%WEAPON%", "rbSword": "Perso/Epee", "speed2": 10, "Propulsion": -3.4,
            "Gaz": "Perso/Epee/Gaz", "SwordCharge": "Perso/Epee/Jauge", "leftJoystick": "Stick"
            %EXTRA% } ],
        "children": [
          { "name": "Gaz", "active": false },
          { "name": "Jauge", "components": [ { "type": "LineRenderer",
              "positions": [[0, 0, 0], [0, -3.4, 0]], "startColor": [0.2, 0.8, 1, 1] } ] },
          { "name": "Champ", "components": [ { "type": "CircleCollider2D", "isTrigger": true, "radius": 0.5 },
                                             { "type": "PointEffector2D", "forceMagnitude": 10 } ] } ] } ] }
] })J";

// The replaced lengths, 8 and 7, are those of the two markers, so renaming a marker means changing
// its number too. `extra` lands right after the last field of the weapon, so it has to begin with
// a comma when it isn't empty.
std::string scene(const std::string& weapon, const std::string& extra = "") {
    std::string s = kScene;
    s.replace(s.find("%WEAPON%"), 8, weapon);
    s.replace(s.find("%EXTRA%"), 7, extra);
    return s;
}

// Shared setup for the tests below. Calling `open` again within a test loads the scene afresh,
// which is how the table-driven tests start each case with an unfired weapon.
class Blade : public ::testing::Test {
protected:
    // Scenes are read once per run, so each weapon gets its own file.
    void open(const std::string& weapon = "Sword", const std::string& extra = "") {
        // The name tells extras apart by length alone: two different extras of equal length for
        // one weapon would share a file name.
        const std::string name = "blade_" + weapon + std::to_string(extra.size());
        assets.writeScene(name, scene(weapon, extra));
        t.load(name);
    }
    // Also serves the hammer, which is a Sword by inheritance, so the same tests can run on both.
    Sword& sword() { return *t.rt().find("Perso/Epee")->getComponent<Sword>(); }
    game::LeftJoystick& stick() { return *t.component<game::LeftJoystick>("Stick"); }
    // The setting stays until the next call. A zero vector counts as letting go, which is what
    // triggers a release on the following step.
    void hold(engine::Vec2 v) {
        stick().inputVector = {v.x, v.y, 0};
        stick().IsTouching = v.x != 0 || v.y != 0;
    }
    engine::GameObject& gaz() { return *t.rt().find("Perso/Epee")->findChild("Gaz"); }
    engine::LineRenderer& gauge() {
        return *t.rt().find("Perso/Epee")->findChild("Jauge")->getComponent<engine::LineRenderer>();
    }

    // Has to be declared before the runtime, whose initializer asks it for the root folder;
    // members are built in declaration order.
    TempAssets assets;
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 2}};
};

// With the stick held from the start, the weapon arms during step 102. Letting go for step 102
// therefore comes too early, since only 101 held steps have run, while letting go for step 103
// finds it armed and fires.
TEST_F(Blade, ArmsOnStep102AndTheEarliestReleaseThatFiresIsStep103) {
    struct Case {
        int releaseStep;
        bool fires;
    } cases[] = {{101, false}, {102, false}, {103, true}, {140, true}};
    for (const Case& c : cases) {
        open();
        hold({0.25f, 0});
        for (int step = 1; step < c.releaseStep; ++step) {
            t.steps(1);
            EXPECT_EQ(sword().PowerhitReady, step >= 102) << "step " << step;
        }
        hold({0, 0});
        t.steps(1);
        EXPECT_EQ(sword().RecupHit > 0, c.fires) << "released on step " << c.releaseStep;
        EXPECT_EQ(gaz().activeSelf(), c.fires);
        EXPECT_FALSE(sword().directionChosen) << "a release is used or lost in its own step";
    }
}

// Only a gauge at -3.4 or beyond fires: -3.39 is just short and loses the release, and the weapon
// is disarmed either way.
TEST_F(Blade, AReleaseWithAPartlyFilledGaugeIsLost) {
    struct Case {
        float gauge;
        bool fires;
    } cases[] = {{-3.05f, false}, {-3.39f, false}, {-3.4f, true}, {-3.5f, true}};
    for (const Case& c : cases) {
        open();
        t.steps(1);
        // Puts the step counter past the arming threshold, so one held step is enough to arm
        // instead of 102.
        sword().timeFirsAtt = 200;
        hold({0, 0.25f});
        t.steps(1);
        ASSERT_TRUE(sword().PowerhitReady);
        // Set after arming and before letting go, so the release step is the one that meets this
        // value.
        sword().Propulsion = c.gauge;
        hold({0, 0});
        t.steps(1);
        EXPECT_EQ(sword().RecupHit, c.fires ? 100 : 0) << c.gauge;
        EXPECT_FALSE(sword().PowerhitReady);
    }
}

// A stick of -0.25 doubled gives a thrust of -0.5, which both legs must receive as well.
TEST_F(Blade, AThrustPushesTheBladeAlongTheLastStickTimesTwoAndTheLegsWalkWithIt) {
    open();
    t.steps(1);
    sword().timeFirsAtt = 200;
    hold({-0.25f, 0});
    t.steps(1);
    hold({0, 0});
    t.steps(1);
    ASSERT_EQ(sword().RecupHit, 100);
    EXPECT_EQ(sword().Powerhit, (engine::Vec2{-0.5f, 0}));
    EXPECT_EQ(gauge().startColor, (engine::Color{0, 0, 0, 1})) << "the gauge turns black";

    // While RecupHit >= 30 the stick is ignored: pushing it elsewhere changes nothing.
    hold({0, 0.25f});
    // Both starting values are read after the firing step, so the differences below cover just the
    // ten steps that follow: -0.5 x 10 x 0.02 x 10 = -1 unit of travel, and 10 x 0.07 = 0.7 of
    // gauge burnt.
    const float x0 = t.rt().find("Perso/Epee")->transform().position().x;
    const float p0 = sword().Propulsion;
    t.steps(10);
    EXPECT_EQ(sword().Powerhit, (engine::Vec2{-0.5f, 0}));
    const float moved = t.rt().find("Perso/Epee")->transform().position().x - x0;
    EXPECT_NEAR(moved, -0.5f * 10 * 0.02f * 10, 0.02f) << "Powerhit x speed2 x step, per step";
    EXPECT_NEAR(sword().Propulsion - p0, 10 * 0.07f, 1e-4f);
    EXPECT_NEAR(gauge().positions[1].y, sword().Propulsion, 1e-6f);
    for (const char* leg : {"Perso/Cuisse", "Perso/Cuisse 2"}) {
        EXPECT_EQ(t.rt().find(leg)->getComponent<game::Jambe>()->WeaponMoove,
                  (engine::Vec2{-0.5f, 0}))
            << leg;
    }
}

// Once the gauge has run dry, holding the stick gives no thrust until enough gas is back, and the
// mark differs by weapon. At -3.2 the sword already answers, while the hammer is still held at
// -3.39.
TEST_F(Blade, AnEmptiedGaugeHoldsTheThrustAtZeroUntilTheRefillReachesItsMark) {
    // The sword lets the stick steer again at -3.1, the hammer only when the gauge is full.
    struct Case {
        const char* weapon;
        float released;
    } cases[] = {{"Sword", -3.1f}, {"Hammer", -3.4f}};
    for (const Case& c : cases) {
        open(c.weapon);
        t.steps(1);
        sword().timeFirsAtt = 200;
        hold({0.25f, 0});
        t.steps(1);
        hold({0, 0});
        t.steps(1);
        ASSERT_EQ(sword().RecupHit, 100) << c.weapon;
        // Burn until the gas is spent.
        int burnt = 0;
        // At 0.07 a step a full gauge lasts about 49 steps; the limit of 100 ends the loop if it
        // never empties.
        while (!sword().zeroAtteintGaz && burnt < 100) {
            t.steps(1);
            ++burnt;
        }
        ASSERT_TRUE(sword().zeroAtteintGaz) << c.weapon;
        EXPECT_FALSE(gaz().activeSelf());
        EXPECT_EQ(sword().Propulsion, 0);
        hold({0.25f, 0});
        // Ends the period in which the stick is ignored, so the empty gauge is the only thing left
        // that can hold the thrust at zero.
        sword().RecupHit = 0;
        // One fixed step of the weapon alone each time, so the timed refill cannot move the
        // gauge between setting it and the rule reading it.
        for (float g : {-1.0f, -3.0f, -3.2f, -3.39f, -3.4f}) {
            // The values go from nearly empty to full. The full one must come last, because it
            // clears the flag that the checks before it depend on.
            sword().Propulsion = g;
            sword().fixedUpdate();
            const bool held = g > c.released;
            EXPECT_EQ(sword().Powerhit == engine::Vec2{}, held) << c.weapon << " at " << g;
        }
        EXPECT_FALSE(sword().zeroAtteintGaz) << "a full gauge clears the flag";
        EXPECT_EQ(gauge().startColor, (engine::Color{0.2f, 0.8f, 1, 1}))
            << "and restores the colour";
    }
}

// Counts the refill calls directly first, then lets the weapon's own timer make them in a fresh
// scene.
TEST_F(Blade, ASpentGaugeRefillsInTenCallsAndFromZeroIsFullAfter4Point3Seconds) {
    open();
    sword().Propulsion = 0;
    int calls = 0;
    while (sword().Propulsion > Sword::kGaugeFull && calls < 20) {
        sword().RechargeGaz();
        ++calls;
    }
    // Nine calls leave the gauge short of full and the tenth reaches or passes it, so one more
    // call is made before comparing with the exact full value.
    EXPECT_EQ(calls, 10);
    sword().RechargeGaz();
    EXPECT_EQ(sword().Propulsion, Sword::kGaugeFull) << "a full gauge stays at -3.4";

    open();
    sword().Propulsion = 0;
    // Steps last 0.02 s, so 214 of them end at 4.28 s and two more at 4.32 s, on either side of
    // the tenth refill.
    t.steps(214);  // 4.28 s: nine refills
    EXPECT_GT(sword().Propulsion, Sword::kGaugeFull);
    t.steps(2);
    EXPECT_LE(sword().Propulsion, Sword::kGaugeFull);
    EXPECT_NEAR(gauge().positions[1].y, sword().Propulsion, 1e-6f);
}

// The scene gives the field a force of 10 and a radius of 0.5, so finding 1035 and 1.1 proves that
// the hammer replaced them.
TEST_F(Blade, TheHammerSetsItsKnockBackFieldAndGaugeLayerAtCreation) {
    open(
        "Hammer",
        R"(, "maniment": 500, "KnockBack": "Perso/Epee/Champ", "KnockBackTaille": "Perso/Epee/Champ")");
    Hammer& h = *t.rt().find("Perso/Epee")->getComponent<Hammer>();
    EXPECT_EQ(h.KnockBack->forceMagnitude, 1035);
    EXPECT_FLOAT_EQ(h.KnockBackTaille->radius(), 1.1f);
    EXPECT_EQ(gauge().sortingLayer(), "Foreground");
}

}  // namespace
