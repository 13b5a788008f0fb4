#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/damage/Ai_HP.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

namespace {

// One survival enemy floating at the origin with its eyes, the human's bar, and things that may
// touch it, all far from each other so only what a test moves or hands out touches anything.
constexpr const char* kScene = R"({ "scene": "survie", "objects": [
  { "name": "Barre", "components": [ { "type": "barre" } ] },
  { "name": "Ennemi", "layer": 11, "components": [
      { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" },
      { "type": "PlayerDirection", "speed": 6, "IsHuman": false },
      { "type": "Ai_HP", "MouvementAi": "Ennemi", "yeuxNormal": "Ennemi/Yeux",
        "yeuxMort": "Ennemi/Yeux morts", "JoueurVIe": "Barre", "angleRot": 90 } ],
    "children": [ { "name": "Yeux" }, { "name": "Yeux morts", "active": false } ] },
  { "name": "Lame", "tag": "arme", "layer": 9, "position": [-10, 0], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] },
  { "name": "Bras", "tag": "membre", "layer": 8, "position": [10, 0], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] },
  { "name": "Pierre", "tag": "sol", "layer": 10, "position": [0, -10], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] }
] })";

constexpr int kStepsPerSecond = 50;

struct Survival {
    Survival() {
        assets.writeScene("survie", kScene);
        t.load("survie");
        root = t.find("Ennemi");
    }
    testing_support::TempAssets assets;
    testing_support::TestRuntime t{{.assetRoot = assets.root(), .physics = true}};
    engine::GameObject* root = nullptr;  // kept: the enemy is looked up while switched off too

    game::Ai_HP& enemy() { return *root->getComponent<game::Ai_HP>(); }
    game::PlayerDirection& mover() { return *root->getComponent<game::PlayerDirection>(); }
    game::barre& bar() { return *t.component<game::barre>("Barre"); }
    // The enemy ("Ennemi") or one of its children ("Ennemi/Yeux").
    engine::GameObject& object(const std::string& path) {
        return path == "Ennemi" ? *root : *root->findChild(path.substr(7));
    }
    // The enemy receives the first contact of `other`, as the physics layer hands it out.
    void touch(const std::string& other) {
        engine::Collision2D c;
        c.gameObject = t.find(other);
        c.rigidbody = t.component<engine::Rigidbody2D>(other);
        c.contacts[c.contactCount++].point = {0, 0};
        enemy().onCollisionEnter(c);
    }
    bool knockedOut() {
        return enemy().HasTouch && !mover().enabled() && object("Ennemi/Yeux morts").activeSelf() &&
               !object("Ennemi/Yeux").activeSelf();
    }
    bool chasing() {
        return !enemy().HasTouch && mover().enabled() &&
               !object("Ennemi/Yeux morts").activeSelf() && object("Ennemi/Yeux").activeSelf();
    }
};

TEST(Ai_HP, ContactRulesByWhatTouchesIt) {
    struct Case {
        const char* name;
        const char* other;
        float hp;  // the human's bar when the contact arrives
        bool knockOut;
        float hpAfter, recordAfter;
    } cases[] = {
        {"weapon scores one point", "Lame", 1, true, 1, 1},
        {"weapon on a defeated human scores nothing", "Lame", 0, true, 0, 0},
        {"human body is bitten", "Bras", 1, true, 0.85f, 0},
        {"a low bar goes below zero for the bar to clamp", "Bras", 0.1f, true, -0.05f, 0},
        {"ground only logs", "Pierre", 1, false, 1, 0},
    };
    for (const Case& c : cases) {
        Survival s;
        s.t.steps(1);
        ASSERT_TRUE(s.chasing()) << c.name;
        s.bar().Hp = c.hp;
        engine::Log::clear();
        s.touch(c.other);
        EXPECT_TRUE(s.t.logged("AI collision")) << c.name;
        EXPECT_EQ(s.knockedOut(), c.knockOut) << c.name;
        EXPECT_EQ(s.chasing(), !c.knockOut) << c.name;
        EXPECT_NEAR(s.bar().Hp, c.hpAfter, 1e-6f) << c.name;
        EXPECT_FLOAT_EQ(s.bar().TimeRecord, c.recordAfter) << c.name;
        if (c.knockOut) {
            EXPECT_EQ(s.enemy().time, 3) << c.name;
        }
    }
}

// A knocked-out enemy is a body lying there: further touches neither bite nor score, and a
// weapon poking it does not keep it in the arena longer.
TEST(Ai_HP, AKnockedOutEnemyNeitherBitesNorScoresAgain) {
    struct Case {
        const char* first;
        const char* second;
    } cases[] = {{"Lame", "Lame"}, {"Lame", "Bras"}, {"Bras", "Bras"}, {"Bras", "Lame"}};
    for (const Case& c : cases) {
        Survival s;
        s.t.steps(1);
        s.touch(c.first);
        const float hp = s.bar().Hp, record = s.bar().TimeRecord;
        s.enemy().time = 1;  // part-way through its vanishing
        s.touch(c.second);
        EXPECT_FLOAT_EQ(s.bar().Hp, hp) << c.first << " then " << c.second;
        EXPECT_FLOAT_EQ(s.bar().TimeRecord, record) << c.first << " then " << c.second;
        EXPECT_EQ(s.enemy().time, 1) << c.first << " then " << c.second;
        EXPECT_TRUE(s.knockedOut());
    }
}

TEST(Ai_HP, RealContactsOfAWeaponAndAHumanKnockItOut) {
    struct Case {
        const char* other;
        float vx;
        float hpAfter, recordAfter;
    } cases[] = {{"Lame", 20, 1, 1}, {"Bras", -20, 0.85f, 0}};
    for (const Case& c : cases) {
        Survival s;
        s.t.component<engine::Rigidbody2D>(c.other)->setVelocity({c.vx, 0});
        for (int i = 0; i < 60 && !s.enemy().HasTouch; ++i) s.t.steps(1);
        EXPECT_TRUE(s.knockedOut()) << c.other;
        EXPECT_NEAR(s.bar().Hp, c.hpAfter, 1e-6f) << c.other;
        EXPECT_FLOAT_EQ(s.bar().TimeRecord, c.recordAfter) << c.other;
    }
}

TEST(Ai_HP, FacesTheWayItsControllerDrivesIt) {
    struct Case {
        engine::Vec2 direction;
        float rotation;  // degrees, angleRot 90 taken off
    } cases[] = {{{1, 0}, -90}, {{0, 1}, 0}, {{-1, 0}, 90}, {{0, -1}, -180}, {{1, 1}, -45}};
    Survival s;
    s.t.steps(1);
    for (const Case& c : cases) {
        s.mover().direction = c.direction;
        s.enemy().TurnStep();
        EXPECT_NEAR(s.object("Ennemi").transform().rotation(), c.rotation, 1e-3f)
            << c.direction.x << "," << c.direction.y;
    }
    // Once knocked out a turn step only counts down; the body keeps its last heading.
    s.touch("Lame");
    s.mover().direction = {1, 0};
    s.enemy().TurnStep();
    EXPECT_EQ(s.enemy().time, 2);
    EXPECT_NEAR(s.object("Ennemi").transform().rotation(), -45, 1e-3f);
}

// Turn steps run 0.7 s after the enemy comes alive and then every 0.4 s; a knocked-out enemy
// counts 3, 2, 1, 0, -1 on them and switches itself off at the next fixed step, about 1.6 s
// after its first turn step. Reused, it comes back chasing with a fresh countdown and one turn
// timer, not two.
TEST(Ai_HP, VanishesFourTurnStepsAfterTheKnockOutAndComesBackReadyForReuse) {
    Survival s;
    engine::GameObject& body = s.object("Ennemi");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        s.t.steps(5);
        s.touch("Lame");
        // Turn steps at 0.7, 1.1, 1.5 and 1.9 s after the enemy was enabled.
        s.t.steps(static_cast<int>(1.85 * kStepsPerSecond) - 5);
        EXPECT_TRUE(body.activeSelf());
        EXPECT_EQ(s.enemy().time, 0);
        s.t.steps(static_cast<int>(0.15 * kStepsPerSecond));
        ASSERT_FALSE(body.activeSelf());
        EXPECT_EQ(s.enemy().time, 3) << "reset when switched off";
        EXPECT_FALSE(s.enemy().HasTouch);
        s.t.steps(20);  // lying in the pool: nothing runs
        EXPECT_FALSE(body.activeSelf());
        body.setActive(true);
        EXPECT_TRUE(s.chasing());
    }
}

TEST(Ai_HP, EachReuseIsFasterUpToTheTopSpeed) {
    struct Case {
        float start;
        std::vector<float> afterEachEnable;  // the first is the scene's own enable
    } cases[] = {
        {6, {6.5f, 7, 7.5f, 7.5f}},
        {7.25f, {7.75f, 7.75f}},
        {7.5f, {7.5f, 7.5f}},
        {9, {9, 9}},
    };
    for (const Case& c : cases) {
        Survival s;
        s.t.steps(1);
        engine::GameObject& body = s.object("Ennemi");
        body.setActive(false);
        s.mover().speed = c.start;
        for (float expected : c.afterEachEnable) {
            body.setActive(true);
            EXPECT_FLOAT_EQ(s.mover().speed, expected) << c.start;
            body.setActive(false);
        }
    }
}

}  // namespace
