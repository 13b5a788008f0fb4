/*
 * Checks how the fighter's controller turns stick input or computer decisions into jumps, shields
 * and movement, and how the computer's weights depend on its level. Most tests build a small scene
 * without a rag-doll, set the match options on the GameManager, load, then write the controller's
 * public fields and step the runtime to read the effect. Options must be set before loading,
 * because the controller settles its side's control and weights by then. The weight tests call the
 * weight table directly and need no scene.
 */
#include "game/combat/fighter/PlayerDirection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/ai/AiWeights.h"
#include "game/combat/fighter/BouclierAbility.h"
#include "game/combat/fighter/DestroyInTime.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/combat/sticks/RightJoystick.h"
#include "game/match/settings/GameManager.h"
#include "tests/game/combat/fighter/FighterFixture.h"

namespace {

using fighter_test::FighterArena;

// A controller on its own, without a rag-doll: an arm point and a torso floating without
// gravity, the shield and the charge bar, and two marked bodies to chase.
// A key may appear once in an object, so `fields` replaces the default IsHuman when it names one.
std::string rig(const std::string& fields) {
    // The quotes are part of the search, so only the key itself drops the default. ColTime is set
    // huge to keep the ground window open for a whole test; tests about that window overwrite it.
    const bool human = fields.find("\"IsHuman\"") == std::string::npos;
    return R"(
  { "name": "Controle", "components": [
      { "type": "PlayerDirection", "rb": "Bras", "RelativeCorpsPoint": "Torse", "Shield": "Bulle",
        "AbilityBarre": "Barre", "speed": 5, )" +
           std::string(human ? R"("IsHuman": true, )" : "") + R"("DirectionHaut": 1,
        "ColTime": 100000)" +
           fields + R"( } ] },
  { "name": "Bras", "components": [ { "type": "Rigidbody2D", "gravityScale": 0 } ] },
  { "name": "Torse", "position": [0, 3],
    "components": [ { "type": "Rigidbody2D", "gravityScale": 0, "mass": 4 } ] },
  { "name": "Bulle", "active": false, "components": [
      { "type": "BouclierAbility", "sizeMax": 6, "growFactor": 0.5 },
      { "type": "DestroyInTime", "timeToDesactive": 140 } ] },
  { "name": "Barre", "components": [ { "type": "SpriteRenderer" } ] },
  { "name": "Perso", "children": [ { "name": "Corps", "position": [-5, 0] } ] },
  { "name": "Perso 2", "children": [ { "name": "Corps d", "position": [5, 0] } ] },
  { "name": "Gauche", "components": [ { "type": "LeftJoystick" } ] },
  { "name": "Droite", "components": [ { "type": "RightJoystick" } ] })";
}

// The arena owns everything the pointers refer to. `gm` is usable at once, so options can be set
// before load(), while `pd` stays null until load() has run.
struct Rig {
    // `fields`: more controller fields, each starting with a comma.
    explicit Rig(const std::string& fields = "") : arena(rig(fields)) { gm = &arena.gameManager(); }
    void load() {
        arena.load();
        pd = arena.t().component<game::PlayerDirection>("Controle");
    }
    engine::Rigidbody2D& torso() { return *arena.t().component<engine::Rigidbody2D>("Torse"); }
    engine::Rigidbody2D& arm() { return *arena.t().component<engine::Rigidbody2D>("Bras"); }
    void step() { arena.t().steps(1); }
    FighterArena arena;
    game::GameManager* gm = nullptr;
    game::PlayerDirection* pd = nullptr;
};

// Each held step adds one to AbilityControl, and the 45th fires the jump and sets it back to 0.
// The torso has mass 4, so the impulse shows up as a velocity of kJumpImpulse / 4.
TEST(PlayerDirection, APowerJumpGoesOffOnThe45thHeldStepAndNotBefore) {
    Rig r;
    r.load();
    r.pd->Devy = 30;  // held straight up
    for (int i = 1; i <= 44; ++i) r.step();
    EXPECT_EQ(r.pd->AbilityControl, 44);
    EXPECT_LT(r.torso().velocity().y, 1) << "no jump on the 44th step";
    r.step();
    EXPECT_EQ(r.pd->AbilityControl, 0);
    EXPECT_NEAR(r.torso().velocity().y, game::PlayerDirection::kJumpImpulse / 4, 0.1f);

    // Letting go for one step starts the count again.
    r.torso().setVelocity({0, 0});
    // The 30 steps held before the release must not count. If they did, the 44 steps after it
    // would make 74 and the jump would already have gone off.
    for (int i = 0; i < 30; ++i) r.step();
    r.pd->Devy = 0;
    r.step();
    EXPECT_EQ(r.pd->AbilityControl, 0);
    r.pd->Devy = 30;
    for (int i = 0; i < 44; ++i) r.step();
    EXPECT_LT(r.torso().velocity().y, 1);
    r.step();
    EXPECT_GT(r.torso().velocity().y, 40);
}

TEST(PlayerDirection, TheChargeNeedsTheGroundWindowAndShowsOnTheBar) {
    Rig r;
    r.load();
    // At 30 the window is closed and holding up charges nothing; at 100 the same input charges on
    // every step.
    r.pd->ColTime = 30;  // the feet last touched the ground 70 steps ago
    r.pd->Devy = 30;
    r.step();
    EXPECT_EQ(r.pd->AbilityControl, 0);
    r.pd->ColTime = 100;
    for (int i = 0; i < 20; ++i) r.step();
    auto* bar = r.arena.t().component<engine::SpriteRenderer>("Barre");
    // After 20 charged steps `lol` is 20/41, about 0.49. The bar uses it as its alpha and, times
    // 3, as its x scale, about 1.46.
    EXPECT_NEAR(r.pd->lol, 20.0f / 41.0f, 1e-6f);
    EXPECT_NEAR(bar->color.a, 20.0f / 41.0f, 1e-6f);
    EXPECT_NEAR(bar->transform().localScale().x, 3 * 20.0f / 41.0f, 1e-5f);
    r.pd->Devy = 0;
    r.step();
    // Releasing the stick clears both colour and scale, so no part of the bar stays visible.
    EXPECT_EQ(bar->color, (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(bar->transform().localScale(), (engine::Vec3{0, 0, 0}));
}

// Holds the stick down until the shield goes up; returns for how many steps it is up, the
// release step included.
int raiseShield(Rig& r) {
    r.pd->Devy = -30;
    engine::GameObject* shield = r.pd->Shield.get();
    // The guard turns a shield that never rises into a failed check instead of an endless loop. In
    // that case the count below stays at 0, if the shield is inactive.
    int guard = 0;
    while (!(shield->activeSelf() && r.pd->timeShield > 0) && ++guard < 200) r.step();
    EXPECT_LT(guard, 200) << "the shield never went up";
    r.pd->Devy = 0;
    int up = 0;
    while (shield->activeSelf() && up < 500) {
        r.step();
        ++up;
    }
    return up;
}

// Raising a shield divides its lifetime and its maximum size by 1.4, the first time included. The
// lifetime goes from 140 to 100, then to 100 / 1.4 = 71 in whole steps, while the size goes from 6
// to about 4.29 and then 3.06.
TEST(PlayerDirection, AShieldRaisedTwiceIsWeakerUntilItRests) {
    Rig r;
    r.load();
    auto* life = r.pd->Shield->getComponent<game::DestroyInTime>();
    auto* bubble = r.pd->Shield->getComponent<game::BouclierAbility>();
    EXPECT_EQ(raiseShield(r), 100);
    EXPECT_FLOAT_EQ(bubble->sizeMax, 6 / 1.4f);
    EXPECT_GE(bubble->size, bubble->sizeMax);
    EXPECT_EQ(raiseShield(r), 71);
    EXPECT_FLOAT_EQ(bubble->sizeMax, 6 / 1.4f / 1.4f);
    EXPECT_EQ(life->timeToDesactive, 71);
    // A hundred steps at rest bring it back to full strength.
    for (int i = 0; i < 99; ++i) r.step();
    // Recovery comes all at once: after 99 steps at rest nothing has changed, and the 100th
    // restores both values.
    EXPECT_EQ(life->timeToDesactive, 71);
    r.step();
    EXPECT_EQ(life->timeToDesactive, 140);
    EXPECT_FLOAT_EQ(bubble->sizeMax, 6);
}

// The shield is up after 45 steps held down, with timeShield at 9. While that hold lasts, a
// velocity given to the torso is wiped on the next step.
TEST(PlayerDirection, ANewShieldHoldsTheTorsoStill) {
    Rig r;
    r.load();
    r.pd->Devy = -30;
    for (int i = 0; i < 45; ++i) r.step();
    ASSERT_TRUE(r.pd->Shield->activeSelf());
    EXPECT_EQ(r.pd->timeShield, 9);
    r.torso().setVelocity({3, 3});
    r.step();
    EXPECT_EQ(r.torso().velocity(), (engine::Vec2{0, 0}));
    // The shield is put where the torso is.
    EXPECT_NEAR(r.pd->Shield->transform().position().y, 3, 1e-3f);
}

// The arm stays put for 13 steps although the stick is pushed, and moves on the 14th. It then
// covers speed 5 times a step of 0.02 s, which is 0.1 units.
TEST(PlayerDirection, AnArmStunOf100HoldsTheArmFor13Steps) {
    Rig r;
    r.load();
    r.pd->Devx = 1;  // pushing right
    r.pd->stunBras = 100;
    float x = r.arm().position().x;
    for (int i = 1; i <= 13; ++i) {
        r.step();
        EXPECT_FLOAT_EQ(r.arm().position().x, x) << "moved on step " << i;
    }
    r.step();
    EXPECT_NEAR(r.arm().position().x - x, 5 * 0.02f, 1e-4f);
}

TEST(PlayerDirection, EachSideSteersWithItsStick) {
    struct Case {
        bool onePlayer, leftUser, red;
        float expectedX;  // the left stick pushes left, the right one right
    };
    // With two players, Blue takes the left stick and Red the right, and the last row shows that
    // LeftUser doesn't change that. With one player, LeftUser picks the stick.
    const Case cases[] = {{false, false, false, -1},
                          {false, false, true, 1},
                          {true, false, false, 1},
                          {true, true, false, -1},
                          {false, true, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onePlayer << c.leftUser << c.red);
        Rig r;
        r.gm->OnePlayer = c.onePlayer;
        r.gm->LeftUser = c.leftUser;
        r.load();
        r.pd->PlayerOneOrTwo = c.red;
        // The two sticks push opposite ways by different small amounts, so the sign shows which
        // one was read. Expecting a full -1 or 1 also checks that the direction doesn't keep the
        // small input's size.
        r.arena.t().component<game::LeftJoystick>("Gauche")->inputVector = {-0.1f, 0, 0};
        r.arena.t().component<game::RightJoystick>("Droite")->inputVector = {0.2f, 0, 0};
        r.step();
        EXPECT_FALSE(r.pd->AI);
        EXPECT_FLOAT_EQ(r.pd->direction.x, c.expectedX);
    }
}

TEST(PlayerDirection, TheComputerChasesTheBodyItIsTold) {
    struct Case {
        bool twoPlayerSurvival;
        int suivre;
        float expectedX;  // "Corps" is to the left, "Corps d" to the right, 0 keeps still
    };
    // In two-player survival AiSuivrePlayer picks the target: 0 is "Corps", 1 is "Corps d" and 2
    // is nobody. Outside that mode the computer goes for "Corps" whether the value is 0 or 1.
    const Case cases[] = {
        {true, 0, -1}, {true, 1, 1}, {true, 2, 0}, {false, 1, -1}, {false, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.twoPlayerSurvival << " " << c.suivre);
        Rig r;
        r.gm->OnePlayer = true;
        r.gm->TwoPlayerSurvival = c.twoPlayerSurvival;
        r.load();
        r.pd->PlayerOneOrTwo = true;
        r.pd->AI = true;
        r.pd->PowerWeapon = r.pd->Charge = -100;
        r.pd->AiSuivrePlayer = c.suivre;
        r.step();
        EXPECT_FLOAT_EQ(r.pd->direction.x, c.expectedX);
    }
}

TEST(PlayerDirection, InADemoBothSidesAreComputersAndBlueChasesRed) {
    // The controller belongs to the fighter whose torso is "Corps".
    FighterArena a(R"(
      { "name": "Perso", "children": [
          { "name": "Corps", "position": [-5, 0] },
          { "name": "bout", "components": [ { "type": "PlayerDirection" } ] } ] },
      { "name": "Perso 2", "children": [ { "name": "Corps d", "position": [5, 0] } ] })");
    a.gameManager();
    // The flag has to be set before load(), since AiMaster and AI are expected to be true before
    // the first step.
    a.t().rt().platform().setFlag("demo");
    a.load();
    auto* pd = a.t().component<game::PlayerDirection>("Perso/bout");
    EXPECT_TRUE(pd->AiMaster);
    EXPECT_TRUE(pd->AI);
    pd->PowerWeapon = pd->Charge = -100;
    a.t().steps(1);
    EXPECT_FLOAT_EQ(pd->direction.x, 1);
}

// The side is given in the scene here, not after loading, because it decides during the load
// whether the computer takes over. Only a computer side has AiDecision scheduled. The weights
// expected for level 7 are the seventh row of the table in the next test.
TEST(PlayerDirection, TheComputerTakesItsWeightsFromTheLevelAndDecidesEveryHalfSecond) {
    {
        Rig blue;
        blue.gm->OnePlayer = true;
        blue.load();
        EXPECT_FALSE(blue.pd->AI) << "the Blue side is the human";
        EXPECT_FALSE(blue.pd->isInvoking("AiDecision"));
    }
    Rig red(R"(, "PlayerOneOrTwo": true)");
    red.gm->OnePlayer = true;
    red.gm->AiLevel = 7;
    red.load();
    EXPECT_TRUE(red.pd->AI);
    EXPECT_EQ(red.pd->Level, 7);
    EXPECT_EQ(red.pd->R_Cherche, 82);
    EXPECT_EQ(red.pd->R_Random, 6);
    EXPECT_EQ(red.pd->R_Shield, 24);
    EXPECT_EQ(red.pd->R_Jump, 14);
    EXPECT_EQ(red.pd->R_Ability, 64);
    EXPECT_EQ(red.pd->R_Rienfaire, 8);
    EXPECT_TRUE(red.pd->isInvoking("AiDecision"));
}

TEST(AiWeights, EffectiveWeightsFollowTheLevel) {
    struct Row {
        int cherche, random, shield, jump, rien, ability;
    };
    // Per level, chase rises by 11, jump by 2, while random falls by 3 and idle by 4, both
    // reaching 0 at level 9. Shield stays at 1 until level 7. Ability stays at 1 until level 4 and
    // from there equals the level squared plus 15, so level 7 gives 49 + 15 = 64.
    const Row table[9] = {{16, 24, 1, 2, 32, 1},  {27, 21, 1, 4, 28, 1},   {38, 18, 1, 6, 24, 1},
                          {49, 15, 1, 8, 20, 31}, {60, 12, 1, 10, 16, 40}, {71, 9, 1, 12, 12, 51},
                          {82, 6, 24, 14, 8, 64}, {93, 3, 27, 16, 4, 79},  {104, 0, 30, 18, 0, 96}};
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE(level);
        game::AiWeights w = game::AiWeights::forLevel(level);
        w.applyLevelRules(level);
        const Row& e = table[level - 1];
        EXPECT_EQ(w.R_Cherche, e.cherche);
        EXPECT_EQ(w.R_Random, e.random);
        EXPECT_EQ(w.R_Shield, e.shield);
        EXPECT_EQ(w.R_Jump, e.jump);
        EXPECT_EQ(w.R_Rienfaire, e.rien);
        EXPECT_EQ(w.R_Ability, e.ability);
    }
}

TEST(AiWeights, Level9NeverWandersAndLevel1ChasesOn17Of75Draws) {
    auto counts = [](int level) {
        game::AiWeights w = game::AiWeights::forLevel(level);
        w.applyLevelRules(level);
        std::array<int, 5> n{};
        // Feeding in every possible draw once gives exact counts, with no randomness involved.
        // AiChoice values index the array, so they must stay within 0 to 4.
        for (int a = 0; a < w.total(); ++a) ++n[static_cast<size_t>(w.choose(a))];
        return std::make_pair(n, w.total());
    };
    auto [nine, t9] = counts(9);
    EXPECT_EQ(nine[static_cast<size_t>(game::AiChoice::Wander)], 0);
    EXPECT_EQ(nine[static_cast<size_t>(game::AiChoice::Idle)], 0);
    EXPECT_GT(nine[static_cast<size_t>(game::AiChoice::Chase)], 0);
    auto [one, t1] = counts(1);
    // The total is 16 + 24 + 1 + 2 + 32 = 75, so the ability weight isn't part of it. Chase wins
    // 17 draws, one more than its weight of 16.
    EXPECT_EQ(t1, 75);
    EXPECT_EQ(one[static_cast<size_t>(game::AiChoice::Chase)], 17);
    // A level outside 1..9 plays as the nearest one rather than drawing from a broken range.
    EXPECT_EQ(game::AiWeights::forLevel(12).R_Cherche, game::AiWeights::forLevel(9).R_Cherche);
    EXPECT_EQ(game::AiWeights::forLevel(0).R_Random, game::AiWeights::forLevel(1).R_Random);
}

TEST(PlayerDirection, ALevel9ComputerNeverStandsStill) {
    Rig r(R"(, "PlayerOneOrTwo": true)");
    r.gm->OnePlayer = true;
    r.gm->AiLevel = 9;
    r.load();
    ASSERT_TRUE(r.pd->AI);
    int shields = 0, letGo = 0;
    for (int i = 0; i < 2000; ++i) {
        r.pd->AiDecision();
        ASSERT_EQ(r.pd->PauseCherche, 1) << "decision " << i;
        shields += r.pd->Devy == -30;
        letGo += r.pd->ability == 0;
    }
    // Both limits sit far below the expected counts, about 395 shields and 1340 releases in 2000
    // decisions, so ordinary random spread doesn't fail the test.
    EXPECT_GT(shields, 200);  // 30 of 152
    EXPECT_GT(letGo, 500);    // chase (105 of 152) times 97 of 100
}

TEST(PlayerDirection, TheSimpleChaserDriftsThenHaltsToChooseWhomToChase) {
    // IsHuman false selects the simple chaser, which reuses PowerWeapon to hold its draw from 0 to
    // 3. A 2 halts it and picks target 0 or 1; other values let it drift at up to 0.7 either way.
    Rig r(R"(, "PlayerOneOrTwo": true, "IsHuman": false)");
    r.gm->OnePlayer = true;
    r.load();
    ASSERT_TRUE(r.pd->AI);
    bool halted = false, drifted = false;
    for (int i = 0; i < 200; ++i) {
        r.pd->AiDecision();
        ASSERT_GE(r.pd->PowerWeapon, 0);
        ASSERT_LT(r.pd->PowerWeapon, 4);
        if (r.pd->PowerWeapon == 2) {
            halted = true;
            EXPECT_EQ(r.pd->Devx, 0);
            EXPECT_EQ(r.pd->direction, (engine::Vec2{0, 0}));
            EXPECT_TRUE(r.pd->AiSuivrePlayer == 0 || r.pd->AiSuivrePlayer == 1);
        } else {
            // A single drift may be zero, so the test only asks for one nonzero drift over all the
            // decisions.
            drifted = drifted || r.pd->Devx != 0;
            EXPECT_LE(std::fabs(r.pd->Devx), 0.7f);
        }
    }
    EXPECT_TRUE(halted);
    EXPECT_TRUE(drifted);
}

}  // namespace
