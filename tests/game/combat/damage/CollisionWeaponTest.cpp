#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/damage/CollisionWeapon.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"
#include "tests/game/combat/fighter/FighterFixture.h"

namespace {

using fighter_test::FighterArena;
using Target = game::CollisionWeapon::Target;

// A blade at the origin, the other fighter's bar and torso, and one part of each kind, all
// floating far from each other so only the contacts a test hands out touch anything.
std::string scene(bool attackOnlyEnemy = false) {
    return std::string(R"(
      { "name": "Main Camera", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
      { "name": "Bout", "components": [ { "type": "PlayerDirection" } ] },
      { "name": "Barre", "components": [ { "type": "barre", "playerOne": true } ] },
      { "name": "Lame", "tag": "arme", "layer": 9, "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" },
          { "type": "CollisionWeapon", "BlueObject": true, "AttackOnlyEnnemy": )") +
           (attackOnlyEnemy ? "true" : "false") + R"(, "DAMAGE": 0.173,
            "chocpowerWeapon": 2, "chocpowerTete": 3, "chocpowerMember": 10,
            "chocpowerSmallMember": 4, "AutreJoueur": "Barre", "CorpsDeAutreStick": "Torse",
            "PlayerBout": "Bout" } ] },
      { "name": "Torse", "tag": "pointfaible", "layer": 11, "position": [-20, 10], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] },
      { "name": "Bras", "tag": "membre", "layer": 11, "position": [0, 10], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] },
      { "name": "Tete", "tag": "tete", "layer": 11, "position": [10, 10], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] },
      { "name": "Epee", "tag": "arme", "layer": 12, "position": [20, 10], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] },
      { "name": "Pierre", "tag": "sol", "layer": 8, "position": [-10, 10], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] })";
}

struct Duel {
    explicit Duel(bool attackOnlyEnemy = false) : arena(scene(attackOnlyEnemy)) { arena.load(); }
    FighterArena arena;
    game::CollisionWeapon& weapon() { return *arena.t().component<game::CollisionWeapon>("Lame"); }
    game::barre& bar() { return *arena.t().component<game::barre>("Barre"); }
    engine::Rigidbody2D& body(const std::string& n) {
        return *arena.t().component<engine::Rigidbody2D>(n);
    }
    // The weapon at `speed` units/s touches `part` at the given points (world space).
    void hit(const std::string& part, float speed, std::initializer_list<engine::Vec2> points) {
        body("Lame").setVelocity({speed, 0});
        engine::Collision2D c;
        c.gameObject = arena.t().find(part);
        c.rigidbody = &body(part);
        for (engine::Vec2 p : points) c.contacts[c.contactCount++].point = p;
        weapon().onCollisionEnter(c);
    }
};

TEST(CollisionWeapon, KnockBackStrengthByTouchedPartAndContactPoint) {
    struct Case {
        Target t;
        float speed;
        float first, second;  // strength after the first and the second contact point
    } cases[] = {
        {Target::Limb, 25, 40, 70.0f / 3},  // min(250, 200) = 200 -> 40 -> 23.3
        {Target::Weapon, 3, 60, 80},        // 30 -> 60 -> capped at 80
        {Target::Head, 1, 160.0f / 3, (160.0f / 3 + 150) / 3},
        {Target::WeakPoint, 30, 325.0f / 3, (325.0f / 3 + 125) / 3},
        {Target::Other, 10, 100, 100},
    };
    for (const Case& c : cases) {
        const float start = std::min(10 * c.speed, 200.0f);
        const float a1 = game::CollisionWeapon::nextStrength(c.t, start);
        EXPECT_FLOAT_EQ(a1, c.first) << static_cast<int>(c.t);
        EXPECT_FLOAT_EQ(game::CollisionWeapon::nextStrength(c.t, a1), c.second)
            << static_cast<int>(c.t);
    }
    EXPECT_EQ(game::CollisionWeapon::targetOf("membre"), Target::Limb);
    EXPECT_EQ(game::CollisionWeapon::targetOf("sol"), Target::Other);
}

TEST(CollisionWeapon, LimbHitPushesLimbAndTorsoOncePerContactPointWithCarriedStrength) {
    Duel d;
    d.arena.t().steps(1);
    // Two contact points: strength 40 at the first, then min(70/3, 40) at the second; the
    // offsets from the blade are not normalised on a limb.
    d.hit("Bras", 25, {{1, 0}, {0, 1}});
    const float hp = d.bar().Hp;
    EXPECT_FLOAT_EQ(hp, 1 - 0.173f * 0.5f);
    d.arena.t().steps(1);
    const float dt = 0.02f;
    const engine::Vec2 limb = d.body("Bras").velocity();
    EXPECT_NEAR(limb.x, 40 * 10 * dt / d.body("Bras").mass(), 1e-3f);
    EXPECT_NEAR(limb.y, (70.0f / 3) * 10 * dt / d.body("Bras").mass(), 1e-3f);
    const engine::Vec2 torso = d.body("Torse").velocity();
    EXPECT_NEAR(torso.x, 40 * 10 * 1.5f * dt / d.body("Torse").mass(), 1e-3f);
    EXPECT_EQ(d.weapon().rbAutreCollider.get(), &d.body("Bras"));
}

TEST(CollisionWeapon, ClashStunsTheWielderSparksAndPushesAlongTheUnitOffset) {
    Duel d;
    d.arena.t().steps(1);
    d.hit("Epee", 3, {{0, 4}});
    EXPECT_FLOAT_EQ(d.arena.t().component<game::PlayerDirection>("Bout")->stunBras, 15);
    ASSERT_TRUE(d.weapon().collision) << "the spark is made at the first hit that needs one";
    engine::GameObject* spark = d.weapon().collision.get();
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_FLOAT_EQ(spark->transform().position().x, 0);
    EXPECT_FLOAT_EQ(spark->transform().position().y, 4);
    EXPECT_FLOAT_EQ(d.bar().Hp, 1) << "weapon on weapon takes no health";
    d.arena.t().steps(1);
    // Strength 60 along the unit offset (0, 1), gain 2.
    EXPECT_NEAR(d.body("Epee").velocity().y, 60 * 2 * 0.02f / d.body("Epee").mass(), 1e-3f);
    // The spark goes out by itself and a later clash lights it again.
    d.arena.t().steps(30);
    EXPECT_FALSE(spark->activeSelf());
}

TEST(CollisionWeapon, DamageByTagAndBothCooldowns) {
    struct Case {
        const char* part;
        float loss;
    } cases[] = {
        {"Bras", 0.173f / 2}, {"Torse", 0.173f / 1.5f}, {"Tete", 0.173f / 1.2f}, {"Pierre", 0}};
    for (const Case& c : cases) {
        Duel d;
        d.arena.t().steps(1);
        d.hit(c.part, 1, {{0, 1}});
        EXPECT_NEAR(1 - d.bar().Hp, c.loss, 1e-6f) << c.part;
    }
    {
        Duel d;
        d.arena.t().steps(1);
        d.hit("Tete", 1, {{0, 1}});
        EXPECT_NEAR(1 - d.bar().Hp, 0.144f, 5e-4f) << "a head hit with DAMAGE 0.173 takes 0.144";
    }
    // After a knock-back hit: no damage for 5 steps, damage without push in steps 6 to 10 (the
    // cooldowns are not restarted by those), damage and push again from step 11. Each hit is
    // followed by one step that applies (and reveals) its push.
    Duel d;
    d.arena.t().steps(1);
    d.hit("Bras", 0, {{0, 1}});
    d.arena.t().steps(1);
    EXPECT_GT(d.body("Bras").velocity().y, 0.5f) << "the first hit pushes";
    const float perHit = 0.173f / 2;
    struct Later {
        int wait;  // steps since the previous read
        int sinceKnockBack;
        bool damages, pushes;
    } later[] = {{2, 3, false, false},
                 {2, 6, true, false},
                 {0, 7, true, false},
                 {2, 10, true, false},
                 {0, 11, true, true}};
    int hits = 1;
    for (const Later& l : later) {
        d.arena.t().steps(l.wait);
        d.body("Bras").setVelocity({0, 0});
        d.hit("Bras", 0, {{0, 1}});
        hits += l.damages;
        EXPECT_NEAR(d.bar().Hp, 1 - hits * perHit, 1e-5f) << "step " << l.sinceKnockBack;
        d.arena.t().steps(1);
        EXPECT_EQ(d.body("Bras").velocity().y > 0.5f, l.pushes) << "step " << l.sinceKnockBack;
    }
}

TEST(CollisionWeapon, EnemyOnlyPartsIgnoreTheirOwnSideEntirely) {
    Duel d(true);
    d.arena.t().steps(1);
    const int ready = d.weapon().TimeCollision;
    d.hit("Pierre", 5, {{0, 1}});  // layer 8: the weapon's own side
    EXPECT_EQ(d.weapon().TimeCollision, ready) << "an ignored contact restarts no cooldown";
    EXPECT_FLOAT_EQ(d.weapon().TimeReCollision, ready);
    d.hit("Bras", 5, {{0, 1}});  // layer 11: the enemy
    EXPECT_EQ(d.weapon().TimeCollision, 5);
    EXPECT_FLOAT_EQ(d.bar().Hp, 1 - 0.173f / 2);
}

}  // namespace
