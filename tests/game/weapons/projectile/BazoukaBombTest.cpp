#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/settings/GameManager.h"
#include "game/weapons/projectile/Bazouka.h"
#include "game/weapons/projectile/bomb.h"
#include "tests/support/TestRuntime.h"

namespace {

// A demo fight (both fighters the computer's) with the given weapons on both sides.
struct DemoFight {
    testing_support::TestRuntime t{
        {.assetRoot = {}, .physics = true, .presentation = false, .seed = 7}};
    explicit DemoFight(int weapon) {
        t.rt().platform().setFlag("demo");
        engine::GameObject* g = t.rt().createObject("GameManager");
        auto* gm = g->addComponent<game::GameManager>();
        gm->weaponB = gm->weaponR = weapon;
        gm->map = 0;
        gm->AiLevel = 5;
        t.rt().dontDestroyOnLoad(g);
        t.load("duel");
    }
};

// Both computer fighters fire the big rocket; a launcher aimed straight down lifts its wielder
// for the 10 steps that Cooldown stays above 210.
TEST(Bazouka, ComputerFightersFireTheBigRocket) {
    DemoFight f(26);
    int shots[2] = {0, 0};
    int prev[2] = {0, 0};
    for (int step = 0; step < 4000; ++step) {
        f.t.steps(1);
        for (auto* b : f.t.rt().findObjectsOfType<game::Bazouka>(false)) {
            const int side = b->PlayerOneOrTwo ? 1 : 0;
            if (b->Cooldown == game::Bazouka::kCooldown && prev[side] != b->Cooldown) ++shots[side];
            prev[side] = b->Cooldown;
        }
    }
    EXPECT_GT(shots[0], 0) << "the Blue computer never fired the big rocket";
    EXPECT_GT(shots[1], 0) << "the Red computer never fired the big rocket";
}

TEST(Bazouka, ARocketJumpLiftsTheWielder) {
    DemoFight f(26);
    f.t.steps(150);
    game::Bazouka* b = f.t.rt().findObjectsOfType<game::Bazouka>(false).front();
    b->Power = {0, -1};
    b->PowerRecul = game::Bazouka::kJumpRecul;
    b->Cooldown = game::Bazouka::kCooldown;
    const float start = b->rb->position().y;
    f.t.steps(10);
    EXPECT_GT(b->rb->position().y, start + 0.5f) << "a rocket jump did not lift the launcher";
}

// Holding the stick with no free rocket skips the shot: nothing counts and nothing reloads.
TEST(Bazouka, AnExhaustedPoolSkipsTheShot) {
    DemoFight f(26);
    f.t.steps(5);
    game::Bazouka* b = f.t.rt().findObjectsOfType<game::Bazouka>(false).front();
    for (auto& r : b->arrow) r->setActive(true);
    b->ShootNumber = 2;
    b->CoolDownShoot = game::Bazouka::kShotInterval;
    b->timeFirsAtt = 500;
    for (auto& r : b->arrow) r->setActive(true);
    b->fixedUpdate();
    EXPECT_EQ(b->ShootNumber, 2);
}

// Computer bomb throwers on both sides throw, and a thrown bomb goes off and lights its blast.
TEST(Bomb, ComputerFightersThrowAndBombsExplode) {
    DemoFight f(15);
    int throws[2] = {0, 0};
    bool exploded = false;
    for (int step = 0; step < 4000; ++step) {
        f.t.steps(1);
        for (auto* b : f.t.rt().findObjectsOfType<game::bomb>(false)) {
            if (b->Cooldown == game::bomb::kCooldown - 1) ++throws[b->PlayerOneOrTwo ? 1 : 0];
        }
        for (const char* n : {"BombBleu (1) Explosion", "BombRouge (1) Explosion"}) {
            if (engine::GameObject* e = f.t.rt().find(n); e && e->activeSelf()) exploded = true;
        }
    }
    EXPECT_GT(throws[0], 0);
    EXPECT_GT(throws[1], 0);
    EXPECT_TRUE(exploded);
}

}  // namespace
