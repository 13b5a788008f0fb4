/*
 * Runs whole fighters through the physics and checks how they behave: standing, walking, jumping,
 * crouching, how the two sides are set up, and long computer fights. Most tests build a
 * FighterArena, set the game manager or flags first, load, then advance step by step and sample a
 * Pose or the bodies' positions. The stick keeps its last value between steps, so one call steers
 * a whole stretch of the loop. The last test loads the real fight scene instead, where rounds can
 * end and reload while it runs. A step is 0.02 seconds, so 500 steps make ten seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/fighter/Jambe.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/skinad.h"
#include "game/match/settings/GameManager.h"
#include "tests/game/combat/fighter/FighterFixture.h"

namespace {

using fighter_test::FighterArena;
constexpr float kGround = FighterArena::kGroundTop;

// Heights and x are world positions, x being the torso's; the tilt is in degrees.
struct Pose {
    float headY, bellyY, torsoTilt, x;
};

// The two sides name their parts differently, so red has to match the fighter passed in: true for
// Perso 2, false for Perso.
Pose poseOf(engine::GameObject& fighter, bool red = false) {
    engine::GameObject* head = fighter.findChild(red ? "Tete (3)" : "Tete");
    engine::GameObject* torso = fighter.findChild(red ? "Corps d" : "Corps");
    engine::GameObject* belly = fighter.findChild(red ? "Corps 2 d" : "Corps 2");
    // Brings the angle into -180 to 180, so a limit on its absolute value works after full turns
    // as well: 350 becomes -10 and 370 becomes 10.
    return {head->transform().position().y, belly->transform().position().y,
            std::remainder(torso->transform().rotation(), 360.0f), torso->transform().position().x};
}

// Upright: the head well above the belly, the chest near vertical, the head at standing height
// (a walking fighter leans into its stride and bends its knees, so a little lower).
void expectStanding(const Pose& p, int step, float headHeight = 2.3f, float tilt = 30) {
    EXPECT_GT(p.headY - p.bellyY, 0.9f) << "step " << step;
    EXPECT_LT(std::fabs(p.torsoTilt), tilt) << "step " << step;
    // These checks are not fatal and this function cannot end its caller's test, so the step loops
    // ask HasFailure() and return, which avoids hundreds of repeated messages.
    EXPECT_GT(p.headY - kGround, headHeight) << "step " << step;
}

struct OneFighter {
    OneFighter() : arena(FighterArena::joysticks() + ",\n" + FighterArena::fighter(false, -6)) {
        arena.gameManager();
        arena.load();
        fighter = arena.t().find("Perso");
    }
    // A zero vector also marks the stick as not held, so stick({}) lets go of it.
    void stick(engine::Vec2 v) { arena.t().rt().input().setStick(0, v, v.x != 0 || v.y != 0); }
    FighterArena arena;
    engine::GameObject* fighter = nullptr;
};

TEST(Fighter, StandsOnFlatGroundForTenSeconds) {
    OneFighter f;
    for (int i = 0; i < 500; ++i) {
        f.arena.t().steps(1);
        const Pose p = poseOf(*f.fighter);
        expectStanding(p, i);
        if (HasFailure()) return;
        EXPECT_NEAR(p.x, -6, 1.5f) << "it should stand, not wander off";
    }
    // Still on its feet: the feet keep touching the ground, so upward steering stays open.
    EXPECT_GT(f.fighter->findChild("Main/bout")->getComponent<game::PlayerDirection>()->ColTime, 0);
}

TEST(Fighter, WalksAcrossTheArenaOnAlternatingLegs) {
    OneFighter f;
    auto* thigh = f.fighter->findChild("Cuisse")->getComponent<game::Jambe>();
    auto* knee = f.fighter->findChild("Tibia")->getComponent<engine::HingeJoint2D>();
    f.arena.t().steps(25);
    // The same fighter goes right and then straight back left, so the second pass also covers
    // turning round at walking pace. The start position and the switch count are taken anew for
    // each direction.
    for (float dir : {1.0f, -1.0f}) {
        SCOPED_TRACE(dir > 0 ? "right" : "left");
        f.stick({dir, 0});
        const float start = poseOf(*f.fighter).x;
        int switches = 0, last = thigh->state;
        for (int i = 0; i < 200; ++i) {
            f.arena.t().steps(1);
            expectStanding(poseOf(*f.fighter), i, 1.9f, 45);
            if (HasFailure()) return;
            if (thigh->state != last) ++switches;
            last = thigh->state;
        }
        // Multiplying by dir makes progress positive both ways: walking left from 5 to -7 gives
        // -12 * -1 = 12.
        EXPECT_GT((poseOf(*f.fighter).x - start) * dir, 10) << "four seconds of walking";
        EXPECT_GE(switches, 4) << "the legs take turns";
        // The knee bends toward the way the fighter walks.
        EXPECT_FLOAT_EQ(knee->limits().min, dir > 0 ? -90 : 0);
        EXPECT_FLOAT_EQ(knee->limits().max, dir > 0 ? 0 : 90);
    }
}

TEST(Fighter, APowerJumpLiftsItHighAndItLandsOnItsFeet) {
    OneFighter f;
    f.arena.t().steps(25);
    const float standing = poseOf(*f.fighter).headY;
    f.stick({0, 1});
    float top = standing;
    for (int i = 0; i < 120; ++i) {
        f.arena.t().steps(1);
        // Keeps the peak, because the fighter may already be falling again when the 120 steps are
        // over.
        top = std::max(top, poseOf(*f.fighter).headY);
    }
    EXPECT_GT(top - standing, 6) << "a power jump reaches well above a fighter's height";
    f.stick({});
    for (int i = 0; i < 250; ++i) f.arena.t().steps(1);
    expectStanding(poseOf(*f.fighter), 0);
}

TEST(Fighter, CrouchingRaisesTheShieldAroundTheTorso) {
    OneFighter f;
    f.arena.t().steps(25);
    f.stick({0, -1});
    engine::GameObject* shield = f.fighter->findChild("Protection");
    int steps = 0;
    // The limit of 100 steps turns a shield that does not rise into a failed assertion below
    // instead of an endless loop.
    while (!shield->activeSelf() && steps < 100) {
        f.arena.t().steps(1);
        ++steps;
    }
    ASSERT_TRUE(shield->activeSelf());
    // The shield must not appear at once: down has to be held for at least 45 steps, or 0.9
    // seconds.
    EXPECT_GE(steps, 45);
    const engine::Vec2 torso = f.fighter->findChild("Corps")->transform().position().xy();
    EXPECT_LT(engine::Vec2::distance(shield->transform().position().xy(), torso), 0.5f);
    f.arena.t().steps(15);
    EXPECT_GT(shield->transform().localScale().x, 3) << "the bubble has grown round the fighter";
    // Crouched, the head is lower than standing but the fighter is still on its feet.
    expectStanding(poseOf(*f.fighter), steps);
}

TEST(Fighter, EachSideHasItsNamesLayersAndColours) {
    FighterArena a(FighterArena::fighter(false, -6) + ",\n" + FighterArena::fighter(true, 6));
    game::GameManager& gm = a.gameManager();
    // Set before load(), since the sprites are expected to carry these colours right after
    // loading, without a single step in between.
    gm.skinColor = {0.2f, 0.4f, 1, 1};
    gm.skinColor2 = {1, 0.3f, 0.2f, 1};
    a.load();
    for (const char* name : {"Perso", "Perso 2", "Tete", "Tete (3)", "Corps", "Corps d", "Corps 2",
                             "Corps 2 d", "bout", "bout2"}) {
        EXPECT_NE(a.t().find(name), nullptr) << name;
    }
    // What each side should have. The red flag is also the expected value of Player1 and
    // PlayerOneOrTwo, so both are true on Perso 2 and false on Perso.
    struct Side {
        const char* root;
        bool red;
        int body, weapon, special;
        engine::Color colour;
    };
    const Side sides[] = {{"Perso", false, 8, 9, 18, gm.skinColor},
                          {"Perso 2", true, 11, 12, 19, gm.skinColor2}};
    for (const Side& s : sides) {
        SCOPED_TRACE(s.root);
        engine::GameObject* root = a.t().find(s.root);
        for (auto* c : root->getComponentsInChildren<engine::Collider2D>(true)) {
            // The two sides share no layer, so a collider left on the other side's layer fails
            // here.
            const int layer = c->gameObject().layer();
            EXPECT_TRUE(layer == s.body || layer == s.weapon || layer == s.special)
                << c->gameObject().path() << " " << layer;
        }
        for (auto* part : root->getComponentsInChildren<game::skinad>(true)) {
            EXPECT_EQ(part->Player1, s.red) << part->gameObject().path();
            EXPECT_EQ(part->gameObject().getComponent<engine::SpriteRenderer>()->color, s.colour);
            EXPECT_EQ(part->Corps1->name, s.red ? "Corps d" : "Corps");
        }
        auto* pd = root->getComponentInChildren<game::PlayerDirection>(true);
        EXPECT_EQ(pd->PlayerOneOrTwo, s.red);
        EXPECT_EQ(pd->gameObject().name, s.red ? "bout2" : "bout");
        EXPECT_EQ(pd->rb->gameObject().name, "Main");
    }
    // The tags the weapons' damage reads.
    EXPECT_EQ(a.t().find("Tete (3)")->tag, "tete");
    // The tag sets the share of a weapon's DAMAGE that a hit takes: divided by 1.2 for tete, by
    // 1.5 for pointfaible and by 2 for membre.
    EXPECT_EQ(a.t().find("Corps d")->tag, "pointfaible");
    // Both fighters have a part called Cuisse, so the search starts from Perso 2 and not from the
    // whole scene.
    EXPECT_EQ(a.t().find("Perso 2")->findChild("Cuisse")->tag, "membre");
}

// Two computer fighters at the top level for 200 seconds: no fighter leaves the arena or ends
// up anywhere non-finite.
TEST(Fighter, ADemoFightOf10000StepsStaysInTheArena) {
    FighterArena a(FighterArena::joysticks() + ",\n" + FighterArena::fighter(false, -6) + ",\n" +
                   FighterArena::fighter(true, 6));
    a.gameManager().AiLevel = 9;
    a.t().rt().platform().setFlag("demo");
    a.load();
    engine::GameObject* fighters[] = {a.t().find("Perso"), a.t().find("Perso 2")};
    int upright = 0;
    for (int i = 1; i <= 10000; ++i) {
        a.t().steps(1);
        // Sampling every tenth step gives 1000 samples for each fighter, 2000 together, so the
        // limit of 1900 below asks for 95 percent upright.
        if (i % 10) continue;
        for (int s = 0; s < 2; ++s) {
            ASSERT_TRUE(fighter_test::finitePose(*fighters[s])) << "step " << i;
            for (auto* rb : fighters[s]->getComponentsInChildren<engine::Rigidbody2D>()) {
                const engine::Vec2 p = rb->position();
                ASSERT_TRUE(p.x > -40 && p.x < 40 && p.y > kGround - 1 && p.y < 30)
                    << rb->gameObject().path() << " at " << p.x << ", " << p.y << " step " << i;
            }
            const Pose p = poseOf(*fighters[s], s == 1);
            // Adds one when the head is above the belly. This is looser than expectStanding on
            // purpose of counting, as a fighter in combat may lean, jump or crouch.
            upright += p.headY > p.bellyY;
        }
    }
    EXPECT_GT(upright, 1900) << "fighters spend nearly all the fight on their feet";
}

}  // namespace

// The same in the real fight scene, as --demo plays it: a random arena, each fighter with the
// weapon it drew. The boundary objects enclose x -23..23 up to y 16 above ground at -8.
TEST(Fighter, TheDemoInTheFightSceneKeepsBothFightersInTheArena) {
    for (uint64_t seed : {3u, 4u}) {
        SCOPED_TRACE(seed);
        testing_support::TestRuntime t(
            {.assetRoot = {}, .physics = true, .presentation = true, .seed = seed});
        t.rt().platform().setFlag("demo");
        t.rt().createObject("GameManager")->addComponent<game::GameManager>();
        t.load("duel");
        for (int i = 1; i <= 10000; ++i) {
            t.steps(1);
            // One check in 50 steps, which is one a second and 200 for each seed.
            if (i % 50) continue;
            // A head hit ends the round and the scene reloads: find the fighters anew.
            for (engine::GameObject* f : {t.find("Perso"), t.find("Perso 2")}) {
                if (!f) continue;  // between a round's end and its reload
                ASSERT_TRUE(fighter_test::finitePose(*f)) << "step " << i;
                for (auto* rb : f->getComponentsInChildren<engine::Rigidbody2D>()) {
                    // The sides allow half a unit beyond the boundaries at -23 and 23, and the top
                    // one unit above 16, so a body pressed against a wall still passes.
                    const engine::Vec2 p = rb->position();
                    // Later rounds build other arenas, some with pits below the usual floor.
                    ASSERT_TRUE(p.x > -23.5f && p.x < 23.5f && p.y > kGround - 12 && p.y < 17)
                        << rb->gameObject().path() << " at " << p.x << ", " << p.y << " step " << i;
                }
            }
        }
    }
}
