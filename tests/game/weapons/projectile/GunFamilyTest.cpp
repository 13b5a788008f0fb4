/*
 * Checks, fixed step by fixed step, when the gun-family weapons fire, skip, reload and cool down,
 * and how a spent shot goes out. Scenes are assembled as JSON text, written to temporary assets
 * and loaded into one runtime; the tests then write the stick's state directly and read the
 * outcome from which objects are active and from the weapon's counters. Expected step numbers
 * count from the load, so each test has to open its scene before it holds the stick or steps. The
 * last test swaps the weapon for a lone shot falling onto a floor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/weapons/projectile/Gun.h"
#include "game/weapons/projectile/Sniper.h"
#include "game/weapons/projectile/ball.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// A Blue gun-family weapon floating still, `shots` regular shots (weightless, so they fly on
// and stay in flight), the special bullets, a ready light and a stick the test holds itself.
std::string scene(const std::string& weapon, int shots) {
    std::string pool, objects;
    // Each pooled shot goes into two lists: its path under Monde for the weapon's arrow field, and
    // its own object for Monde's children. With 2 shots the first list reads "Monde/Balle1",
    // "Monde/Balle2".
    for (int i = 1; i <= shots; ++i) {
        const std::string n = "Balle" + std::to_string(i);
        pool += (i > 1 ? ", \"Monde/" : "\"Monde/") + n + "\"";
        objects += R"J({ "name": ")J" + n + R"J(", "active": false, "components": [
            { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "ball" } ] },)J";
    }
    for (const char* n : {"Super", "Super1", "Super2"})
        objects += R"J({ "name": ")J" + std::string(n) + R"J(", "active": false, "components": [
            { "type": "Rigidbody2D", "gravityScale": 0 } ] },)J";
    // Every object above ends in a comma, and JSON allows none after the last element, so the
    // final one is dropped.
    objects.pop_back();
    return R"J({ "objects": [
  { "name": "SoundEffect", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
  { "name": "Stick", "components": [ { "type": "LeftJoystick", "enabled": false } ] },
  { "name": "Voyant", "components": [ { "type": "SpriteRenderer" } ] },
  { "name": "Arme", "position": [0, 0], "rotation": 30, "components": [
      { "type": "Rigidbody2D", "gravityScale": 0 },
      { "type": ")J" +
           weapon + R"J(", "rb": "Arme", "leftJoystick": "Stick", "gunsprite": "Voyant",
        "Speed": 0.5, "arrow": [)J" +
           pool + R"J(], "SuperBullet": "Monde/Super" )J" +
           (weapon == "Gun"
                ? R"J(, "SuperBullet1": "Monde/Super1", "SuperBullet2": "Monde/Super2")J"
                : R"J(, "SpeedUltime": -0.5)J") +
           R"J( } ] },
  { "name": "Monde", "children": [)J" +
           objects + "] } ] }";
}

class GunFamily : public ::testing::Test {
protected:
    // The scene name joins weapon and pool size, such as gun_Sniper6, so scenes with different
    // setups do not overwrite each other.
    void open(const std::string& weapon, int shots) {
        const std::string name = "gun_" + weapon + std::to_string(shots);
        assets.writeScene(name, scene(weapon, shots));
        t.load(name);
    }
    // Changes nothing until the next step runs. A zero vector also clears IsTouching, which is how
    // the tests let go of the stick.
    void hold(engine::Vec2 v) {
        auto& s = *t.component<game::LeftJoystick>("Stick");
        s.inputVector = {v.x, v.y, 0};
        s.IsTouching = v.x != 0 || v.y != 0;
    }
    // Counts active pool objects, so the result can't exceed the pool size and a skipped shot
    // leaves it unchanged.
    int inFlight(int shots) {
        int n = 0;
        for (int i = 1; i <= shots; ++i) n += obj("Balle" + std::to_string(i)).activeSelf();
        return n;
    }
    // Shots and flashes sit under an active root, so the switched-off ones can be found.
    engine::GameObject& obj(const std::string& n) {
        // The plain lookup serves active objects; the fallback searches Monde's children. The name
        // must exist in the loaded scene, since the fallback's result is dereferenced unchecked.
        if (engine::GameObject* g = t.rt().find(n)) return *g;
        return *t.rt().find("Monde")->findChild(n);
    }

    // Must stay declared before the runtime: members are built in declaration order, and the
    // runtime's initializer reads this one's root.
    TempAssets assets;
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 3}};
};

// Sniper shots are 55 steps apart and Gun shots 40, while the gap after the fourth is 110 for
// both: 266 to 376 and 221 to 331. Six pooled shots bound the lists: the Gun's next would fall due
// at 411, inside the 440 steps, but finds the pool used up.
TEST_F(GunFamily, AHeldStickFiresBurstsOfFourThenWaitsOutTheReload) {
    struct Case {
        const char* weapon;
        std::vector<int> shotSteps;
    } cases[] = {
        // from step 101 (the round is 100 steps old), one per interval; the fifth comes a
        // reload after the fourth and the rhythm resumes
        {"Sniper", {101, 156, 211, 266, 376, 431}},
        {"Gun", {101, 141, 181, 221, 331, 371}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        open(c.weapon, 6);
        hold({0.25f, 0});
        std::vector<int> fired;
        int before = 0;
        for (int step = 1; step <= 440; ++step) {
            t.steps(1);
            const int now = inFlight(6);
            // A shot shows as a rise in the count, which works because launched shots stay active;
            // one returning in the same step as a launch would hide it.
            if (now > before) fired.push_back(step);
            before = now;
        }
        EXPECT_EQ(fired, c.shotSteps);
    }
}

TEST_F(GunFamily, AShotIsSkippedWhileEveryPooledShotIsInFlight) {
    open("Sniper", 2);
    auto& w = *obj("Arme").getComponent<game::Sniper>();
    hold({0, 0.25f});
    t.steps(160);  // shots at 101 and 156
    ASSERT_EQ(inFlight(2), 2);
    // Runs to step 220, past the due step 211, so the skip has already happened when the counters
    // are read.
    t.steps(60);  // the third shot falls due at 211 and finds no free shot
    EXPECT_EQ(w.ShootNumber, 2) << "a skipped shot is not counted";
    EXPECT_EQ(w.ReloadTime, 0);
    obj("Balle1").setActive(false);
    // This is step 221. The overdue shot goes out at once instead of waiting for another interval,
    // and as the third of a burst it starts no reload.
    t.steps(1);
    EXPECT_TRUE(obj("Balle1").activeSelf()) << "fires as soon as a shot comes back";
    EXPECT_EQ(w.ShootNumber, 3);
}

TEST_F(GunFamily, TheSniperReleaseFiresTheBigShotTurnedHalfATurnAndCoolsDown) {
    open("Sniper", 4);
    auto& w = *obj("Arme").getComponent<game::Sniper>();
    auto& light = *obj("Voyant").getComponent<engine::SpriteRenderer>();
    // Gets past the round's first 100 steps before the stick is touched. The special then takes
    // two steps: one with the stick held, one with it released.
    t.steps(101);
    hold({0.25f, 0});
    t.steps(1);
    hold({0, 0});
    t.steps(1);
    EXPECT_TRUE(obj("Super").activeSelf());
    // Angles are compared as plain numbers without wrapping: a weapon at 30 needs a shot near 210,
    // and the equivalent -150 would fail.
    EXPECT_NEAR(obj("Super").getComponent<engine::Rigidbody2D>()->rotation(),
                obj("Arme").getComponent<engine::Rigidbody2D>()->rotation() + 180, 1.0);
    EXPECT_EQ(w.Cooldown, 220);
    EXPECT_EQ(light.color, (engine::Color{0, 0, 0, 1}));
    // no re-arming while it cools down, the light turns cyan once ready
    hold({0.25f, 0});
    // Brackets the end of the 220-step cooldown: still not ready after 219 steps, ready on the
    // next.
    t.steps(219);
    EXPECT_FALSE(w.PowerhitReady);
    t.steps(1);
    EXPECT_TRUE(w.PowerhitReady);
    EXPECT_EQ(light.color, (engine::Color{0, 1, 1, 1}));
}

TEST_F(GunFamily, TheGunReleaseFiresASpreadOfThreeWithTheGunHeldSquareForOneStep) {
    open("Gun", 4);
    auto& rb = *obj("Arme").getComponent<engine::Rigidbody2D>();
    t.steps(101);
    hold({0.25f, 0});
    t.steps(1);
    hold({0, 0});
    t.steps(1);
    EXPECT_EQ(obj("Arme").getComponent<game::Gun>()->Cooldown, 190);
    EXPECT_EQ(rb.constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
    // Read while the rotation is frozen, so it serves as the common reference for the three
    // bullets: an aim of 30 would expect 30, 40 and 20.
    const float aim = rb.rotation();
    const std::pair<const char*, float> turns[] = {{"Super", 0}, {"Super1", 10}, {"Super2", -10}};
    for (auto [name, turn] : turns) {
        EXPECT_TRUE(obj(name).activeSelf()) << name;
        EXPECT_NEAR(obj(name).getComponent<engine::Rigidbody2D>()->rotation(), aim + turn, 1.0);
        EXPECT_GT(obj(name).getComponent<engine::Rigidbody2D>()->velocity().length(), 0) << name;
    }
    t.steps(1);
    EXPECT_EQ(rb.constraints(), engine::RigidbodyConstraints2D::None);
}

// A shot dropped onto a floor or onto a weapon part: it vanishes a few steps after the contact
// and its flash lights where it was.
std::string ballScene(const std::string& floorTag, const std::string& extra) {
    // The floor's top lies at -0.5 and the shot's underside starts at 0.1, leaving a fall of 0.6.
    // The extra text is pasted right after the shootExplosion value, so it must be empty or begin
    // with a comma.
    return R"J({ "objects": [
  { "name": "Sol", "tag": ")J" +
           floorTag + R"J(", "position": [0, -1], "components": [
      { "type": "Rigidbody2D", "bodyType": "Static" }, { "type": "BoxCollider2D", "size": [10, 1] } ] },
  { "name": "Monde", "children": [ { "name": "Flash", "active": false } ] },
  { "name": "Balle", "position": [0, 0.2], "components": [
      { "type": "Rigidbody2D", "collisionDetection": "Continuous" },
      { "type": "CircleCollider2D", "radius": 0.1 },
      { "type": "ball", "shootExplosion": "Monde/Flash")J" +
           extra + R"J( } ] } ] })J";
}

TEST_F(GunFamily, AShotVanishesAFewStepsAfterItsFirstContactAndLeavesItsFlash) {
    struct Case {
        const char* tag;
        const char* extra;
        int stepsToVanish;  // fixed steps from the contact's step on
        bool flash;
    } cases[] = {
        {"sol", "", 4, true},
        {"arme", "", 3, true},
        {"sol", R"(, "InstantDestroy": true)", 1, true},
        {"sol", R"(, "IsViolet": true)", 4, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + c.extra);
        // Numbered because the tag "sol" occurs in three cases and would not give distinct scene
        // names.
        const std::string name = "ball_" + std::to_string(n++);
        assets.writeScene(name, ballScene(c.tag, c.extra));
        t.load(name);
        engine::GameObject& balle = obj("Balle");
        auto& b = *balle.getComponent<game::ball>();
        int step = 0;
        // A positive TimeDestroy marks the contact. The 200-step limit makes a shot that never
        // lands fail the assertion below instead of looping forever.
        while (b.TimeDestroy <= 0 && step < 200) {
            t.steps(1);
            ++step;
        }
        ASSERT_GT(b.TimeDestroy, 0) << "the shot never landed";
        const engine::Vec3 at = balle.transform().position();
        // Stops one step short of the expected end, so vanishing too early and too late both fail.
        // For InstantDestroy this is zero steps, and the shot must still be active right after the
        // contact step.
        t.steps(c.stepsToVanish - 1);
        EXPECT_TRUE(balle.activeSelf());
        t.steps(1);
        EXPECT_FALSE(balle.activeSelf());
        EXPECT_EQ(obj("Flash").activeSelf(), c.flash);
        if (c.flash) {
            EXPECT_NEAR(obj("Flash").transform().position().x, at.x, 0.05);
        }
    }
}

}  // namespace
