#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/DuelLayers.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/weapons/projectile/Arc.h"
#include "game/weapons/projectile/Shuriken.h"
#include "game/weapons/projectile/arrow.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// Two arrows that fly without gravity, a wall at x = 3 (the bow aims away from it), a Blue bow held
// by a fighter with one body sprite, and a Blue shuriken beside it; both weapons read a stick the
// test holds itself.
const char* kScene = R"J({ "objects": [
  { "name": "Stick", "components": [ { "type": "LeftJoystick", "enabled": false } ] },
  { "name": "Mur", "position": [3, 0], "layer": 10, "components": [
      { "type": "Rigidbody2D", "bodyType": "Static" },
      { "type": "BoxCollider2D", "size": [0.5, 20] } ] },
  { "name": "Impact", "active": false },
  { "name": "Fleche1", "active": false, "position": [0, -30], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0, "mass": 0.12 },
      { "type": "BoxCollider2D", "size": [0.1, 0.9] },
      { "type": "arrow", "angleRot": 90, "shootExplosion": "Impact" } ] },
  { "name": "Fleche2", "active": false, "position": [0, -30], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0, "mass": 0.12 },
      { "type": "BoxCollider2D", "size": [0.1, 0.9] },
      { "type": "arrow", "angleRot": 90 } ] },
  { "name": "Perso", "position": [-20, 0], "layer": 8, "children": [
      { "name": "Corps", "layer": 8, "components": [
          { "type": "SpriteRenderer" },
          { "type": "Rigidbody2D", "gravityScale": 0 } ] },
      { "name": "Arc1", "layer": 9, "rotation": 90, "components": [
          { "type": "Rigidbody2D", "gravityScale": 0, "bodyType": "Kinematic" },
          { "type": "Arc", "rb": "Perso/Arc1", "Speed": 2.4, "timeFirsAtt": 101,
            "SuperBullet": ["Fleche1", "Fleche2"], "Corps": "Perso/Corps", "dash": 1,
            "leftJoystick": "Stick" } ] },
      { "name": "Shuriken1", "layer": 9, "position": [0, 10], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0, "bodyType": "Kinematic" },
          { "type": "CircleCollider2D", "radius": 0.27 },
          { "type": "Shuriken", "rb": "Perso/Shuriken1", "maniment": 3, "timeFirsAtt": 101,
            "Montagne": "Etoile", "leftJoystick": "Stick" } ] } ] },
  { "name": "Etoile", "active": false, "position": [0, -30], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "CircleCollider2D", "radius": 0.2 } ] }
] })J";

class BowShuriken : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("bow_shuriken", kScene);
        t.load("bow_shuriken");
    }
    game::LeftJoystick& stick() { return *t.component<game::LeftJoystick>("Stick"); }
    void hold(engine::Vec2 v) {
        stick().inputVector = {v.x, v.y, 0};
        stick().IsTouching = v.x != 0 || v.y != 0;
    }
    engine::GameObject& obj(const char* path) { return *t.rt().find(path); }
    engine::GameObject* findEvenHidden(const char* name) {
        for (auto* a : t.rt().findObjectsOfType<game::arrow>(true))
            if (a->gameObject().name == name) return &a->gameObject();
        return nullptr;
    }

    TempAssets assets;
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 3}};
};

// An arrow that strikes the wall sticks (rotation frozen) and vanishes 7 steps after the
// contact, lighting its impact effect where it was.
TEST_F(BowShuriken, ArrowOnAWallVanishesSevenStepsLaterWithItsEffect) {
    engine::GameObject* a = findEvenHidden("Fleche1");
    ASSERT_NE(a, nullptr);
    a->transform().setPositionAndRotation({0, 0, 0}, -90);
    a->setActive(true);
    auto* body = a->getComponent<engine::Rigidbody2D>();
    body->setVelocity({20, 0});
    auto* ar = a->getComponent<game::arrow>();
    int touched = -1;
    for (int s = 0; s < 60 && touched < 0; ++s) {
        t.steps(1);
        if (ar->HasTouch) touched = s;
    }
    ASSERT_GE(touched, 0) << "the arrow never reached the wall";
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
    t.steps(6);
    EXPECT_TRUE(a->activeSelf()) << "gone before its 7th step on the wall";
    t.steps(1);
    EXPECT_FALSE(a->activeSelf());
    engine::GameObject* fx = nullptr;
    for (auto* g : t.rt().scene().roots())
        if (g->name == "Impact") fx = g;
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_NEAR(fx->transform().position().x, a->transform().position().x, 1e-4);
}

// Holding the stick looses an arrow every 50 steps; with both arrows of the pool still in
// flight the third shot is skipped (the string is not even let go: no after-shot wait).
TEST_F(BowShuriken, BowShootsEveryFiftyStepsAndSkipsAShotWhenThePoolIsSpent) {
    auto* bow = t.component<game::Arc>("Perso/Arc1");
    hold({0.25f, 0});
    int fired[3] = {-1, -1, -1};
    int n = 0;
    for (int s = 1; s <= 160; ++s) {
        const int before = bow->CoolDownShoot;
        t.steps(1);
        if (bow->CoolDownShoot == 0 && before != 0) fired[n++] = s;
        if (n == 3) break;
    }
    ASSERT_EQ(n, 3);
    EXPECT_EQ(fired[1] - fired[0], game::Arc::kShootEvery);
    EXPECT_EQ(fired[2] - fired[1], game::Arc::kShootEvery);
    int flying = 0;
    for (auto* a : t.rt().findObjectsOfType<game::arrow>(true))
        flying += a->gameObject().activeSelf();
    EXPECT_EQ(flying, 2);
    EXPECT_LE(bow->Cooldown, 0) << "a skipped shot still started the after-shot wait";
}

// The bow's release dodges: the archer's sprites go to the untouchable layer for 60 steps and
// come back to the layers they had.
TEST_F(BowShuriken, BowReleaseDodgesForSixtySteps) {
    auto* bow = t.component<game::Arc>("Perso/Arc1");
    bow->CooldownUlt = -1;
    hold({0.25f, 0});
    t.steps(2);
    hold({});
    t.steps(1);
    ASSERT_TRUE(bow->dodging());
    EXPECT_EQ(obj("Perso/Corps").layer(), game::DuelLayers::Untouchable);
    t.steps(59);
    EXPECT_TRUE(bow->dodging());
    t.steps(1);
    EXPECT_FALSE(bow->dodging());
    EXPECT_EQ(obj("Perso/Corps").layer(), game::DuelLayers::BlueBody);
}

// Three releases throw the star; the fourth is the fire dash: untouchable and without its
// collider for 117 steps, the throw count reset.
TEST_F(BowShuriken, FourthShurikenReleaseIsAFireDashOf117Steps) {
    auto* sh = t.component<game::Shuriken>("Perso/Shuriken1");
    auto release = [&] {
        while (sh->Cooldown > 0) t.steps(1);
        hold({0, 0.25f});
        t.steps(1);
        hold({});
        t.steps(1);
    };
    for (int i = 1; i <= 3; ++i) {
        release();
        EXPECT_EQ(sh->NumberShuriken, i);
        EXPECT_FALSE(sh->dashing());
    }
    const float steer = sh->maniment;
    release();
    ASSERT_TRUE(sh->dashing());
    EXPECT_EQ(sh->NumberShuriken, 0);
    EXPECT_FLOAT_EQ(sh->maniment, steer * game::Shuriken::kDashSteer);
    EXPECT_EQ(obj("Perso/Corps").layer(), game::DuelLayers::Untouchable);
    t.steps(116);
    EXPECT_TRUE(sh->dashing());
    t.steps(1);
    EXPECT_FALSE(sh->dashing());
    EXPECT_EQ(obj("Perso/Corps").layer(), game::DuelLayers::BlueBody);
    EXPECT_FLOAT_EQ(sh->maniment, steer);
}

}  // namespace
