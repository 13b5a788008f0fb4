#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/damage/CharracterManager.h"
#include "game/combat/damage/Equilibre.h"
#include "game/combat/damage/PropulseurPosition.h"
#include "game/combat/damage/SkinOrientation.h"
#include "game/combat/damage/explsionActiveKnockBack.h"
#include "game/combat/fighter/BouclierAbility.h"
#include "game/combat/fighter/DestroyInTime.h"
#include "game/combat/fighter/Jambe.h"
#include "game/combat/fighter/Pied.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"
#include "game/combat/health/skinad.h"
#include "game/match/settings/GameManager.h"
#include "tests/game/combat/fighter/FighterFixture.h"

namespace {

using fighter_test::FighterArena;

// A root object of the loaded scene by name, active or not.
engine::GameObject* root(FighterArena& a, const std::string& name) {
    for (engine::GameObject* g : a.t().rt().scene().roots()) {
        if (g->name == name) return g;
    }
    return nullptr;
}

// A contact as the physics layer hands it out, from the other object's side.
engine::Collision2D touch(engine::GameObject& other, engine::Vec2 relativeVelocity = {},
                          engine::Vec2 point = {}) {
    engine::Collision2D c;
    c.gameObject = &other;
    c.relativeVelocity = relativeVelocity;
    c.contactCount = 1;
    c.contacts[0].point = point;
    return c;
}

TEST(Equilibre, LeanIsTakenTheShortWayRound) {
    struct Case {
        float degrees, lean;
    };
    const Case cases[] = {{0, 0},
                          {30, std::sin(15 * engine::kDeg2Rad)},
                          {-30, -std::sin(15 * engine::kDeg2Rad)},
                          // A body that turned almost a whole way round leans a little, not a lot.
                          {350, -std::sin(5 * engine::kDeg2Rad)},
                          {-370, -std::sin(5 * engine::kDeg2Rad)},
                          {720, 0},
                          {180, 1}};
    for (const Case& c : cases) {
        EXPECT_NEAR(game::Equilibre::leanOf(c.degrees), c.lean, 1e-5f) << c.degrees;
    }
}

TEST(Equilibre, TurnsATiltedTorsoUprightUnlessStunned) {
    FighterArena a(R"({ "name": "Torse", "rotation": 40, "components": [
        { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" },
        { "type": "Equilibre" } ] })");
    a.load();
    auto* e = a.t().component<game::Equilibre>("Torse");
    engine::GameObject* torso = a.t().find("Torse");
    e->stun = 150;
    a.t().steps(5);
    EXPECT_NEAR(torso->transform().rotation(), 40, 0.5f) << "a reeling torso is left alone";
    // The stun wears off as (stun - 1) / 1.1 a step.
    float stun = 150;
    for (int i = 0; i < 5; ++i) stun = (stun - 1) / 1.1f;
    EXPECT_NEAR(e->stun, stun, 1e-3f);
    // Upright again: the turn is worked out from the pose before each step's move, so it
    // overshoots a little and settles within a second.
    e->stun = 0;
    a.t().steps(2);
    EXPECT_LT(std::fabs(torso->transform().rotation()), 35);
    a.t().steps(45);
    EXPECT_LT(std::fabs(torso->transform().rotation()), 4);
}

struct FootRig {
    FootRig()
        : arena(R"({ "name": "Sol", "tag": "sol" }, { "name": "Trampoline", "tag": "rebond" },
          { "name": "Caisse" },
          { "name": "Controle", "components": [ { "type": "PlayerDirection" } ] },
          { "name": "Ventre", "components": [ { "type": "Rigidbody2D", "gravityScale": 0 } ] },
          { "name": "Pied", "components": [ { "type": "Pied", "rg": "Ventre",
                                               "DirectionJoueur": "Controle",
                                               "puissanceJump": 1.5 } ] })") {
        arena.load();
        pied = arena.t().component<game::Pied>("Pied");
        pd = arena.t().component<game::PlayerDirection>("Controle");
    }
    engine::GameObject& obj(const char* n) { return *arena.t().find(n); }
    FighterArena arena;
    game::Pied* pied = nullptr;
    game::PlayerDirection* pd = nullptr;
};

TEST(Pied, LandingOnGroundPushesTheBodyUpAndOpensTheWindow) {
    struct Case {
        const char* surface;
        bool lands;
        float push;
    };
    const Case cases[] = {
        {"Sol", true, 1.5f + 5.5f}, {"Trampoline", true, 25}, {"Caisse", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        FootRig r;
        r.pd->ColTime = 0;
        r.pied->onCollisionEnter(touch(r.obj(c.surface)));
        EXPECT_EQ(r.pied->haut, c.lands);
        EXPECT_EQ(r.pd->ColTime, c.lands ? 100 : 0);
        if (!c.lands) continue;
        EXPECT_FLOAT_EQ(r.pied->jump.y, c.push);
        r.arena.t().steps(1);
        EXPECT_NEAR(r.arena.t().component<engine::Rigidbody2D>("Ventre")->position().y,
                    c.push * 0.02f, 1e-4f);
        // Lifting off closes the push and opens the window once more.
        r.pd->ColTime = 7;
        r.pied->onCollisionExit(touch(r.obj(c.surface)));
        EXPECT_FALSE(r.pied->haut);
        EXPECT_EQ(r.pd->ColTime, 100);
    }
}

TEST(Pied, AStandingFootPushesForAtMost100Steps) {
    FootRig r;
    r.pied->onCollisionEnter(touch(r.obj("Sol")));
    r.arena.t().steps(100);
    EXPECT_TRUE(r.pied->haut);
    r.arena.t().steps(1);
    EXPECT_FALSE(r.pied->haut);
    EXPECT_EQ(r.pied->TimeControll, 101);
    // The controller's window then runs out: standing still ends upward steering.
    r.pd->ColTime = 100;
    r.arena.t().steps(101);
    EXPECT_EQ(r.pd->DirectionHaut, 0);
}

struct PartRig {
    explicit PartRig(const std::string& partFields = "", const std::string& more = "")
        : arena(R"({ "name": "Perso", "children": [
              { "name": "Corps", "layer": 8, "components": [ { "type": "Equilibre" } ] },
              { "name": "Corps 2", "components": [ { "type": "Equilibre" } ] },
              { "name": "Bras", "layer": 8, "components": [ { "type": "SpriteRenderer" },
                  { "type": "skinad")" +
                partFields + R"( } ] } ] },
            { "name": "Lame", "tag": "arme", "layer": 12 },
            { "name": "Autre", "layer": 11 }, { "name": "Mur", "layer": 10 })" +
                more) {}
    void load() {
        arena.load();
        part = arena.t().component<game::skinad>("Perso/Bras");
    }
    engine::GameObject& obj(const char* n) { return *arena.t().find(n); }
    FighterArena arena;
    game::skinad* part = nullptr;
};

TEST(skinad, PartsTakeTheirSideColour) {
    struct Case {
        const char* fields;
        engine::Color expected;
    };
    const engine::Color blue{0.1f, 0.3f, 1, 1}, red{1, 0.2f, 0.1f, 1};
    const Case cases[] = {{"", blue},
                          {R"(, "Player1": true)", red},
                          {R"(, "Player1": true, "AiPart": true)", {0, 0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        PartRig r(c.fields);
        r.arena.gameManager().skinColor = blue;
        r.arena.gameManager().skinColor2 = red;
        r.load();
        EXPECT_EQ(r.part->gameObject().getComponent<engine::SpriteRenderer>()->color, c.expected);
    }
}

TEST(skinad, RepeatedBodyContactsMakeAPartUntouchableForAWhile) {
    PartRig r;
    r.load();
    r.arena.t().steps(2);  // invincib runs down to -1
    for (int i = 0; i < 3; ++i) r.part->onCollisionEnter(touch(r.obj("Autre")));
    EXPECT_EQ(r.part->gameObject().layer(), 8);
    r.part->onCollisionEnter(touch(r.obj("Mur")));
    EXPECT_EQ(r.part->invincib, 59) << "only fighters' bodies count";
    r.part->onCollisionEnter(touch(r.obj("Autre")));
    EXPECT_EQ(r.part->gameObject().layer(), 20) << "the fourth touch";
    r.arena.t().steps(78);
    EXPECT_EQ(r.part->gameObject().layer(), 20);
    r.arena.t().steps(1);
    EXPECT_EQ(r.part->gameObject().layer(), 8) << "back on its own layer when the spell ends";
}

TEST(skinad, AWeaponMakesTheTorsoReel) {
    PartRig r;
    r.load();
    r.part->onCollisionEnter(touch(r.obj("Lame"), {3, 4}));
    for (const char* t : {"Perso/Corps", "Perso/Corps 2"}) {
        EXPECT_FLOAT_EQ(r.arena.t().component<game::Equilibre>(t)->stun, 3 * 5 + 100) << t;
    }
    r.part->onCollisionEnter(touch(r.obj("Autre"), {3, 4}));
    EXPECT_FLOAT_EQ(r.arena.t().component<game::Equilibre>("Perso/Corps")->stun, 115);
}

// A survival enemy's part: knocked out by a fast weapon, it scores, stops chasing and vanishes
// 100 steps later; reused, it is ready to chase again.
TEST(skinad, AnEnemyKnockedOutScoresVanishesAndComesBackReady) {
    PartRig r(R"(, "AiPart": true, "AIAllBody": "Ennemi", "FollowPlayer1": "Ennemi/Cerveau",
                  "corpsCode1": "Ennemi/Torse", "JoueurVIe": "Vie", "BonusScore": 2,
                  "ImpactPower": 10)",
              R"(, { "name": "Ennemi", "children": [
                   { "name": "Cerveau", "components": [ { "type": "PlayerDirection" } ] },
                   { "name": "Torse", "components": [ { "type": "Equilibre" } ] } ] },
                 { "name": "Vie", "components": [ { "type": "barre" } ] })");
    r.load();
    auto* brain = r.arena.t().component<game::PlayerDirection>("Ennemi/Cerveau");
    auto* life = r.arena.t().component<game::barre>("Vie");
    r.part->onCollisionEnter(touch(r.obj("Lame"), {0, 5}));  // too slow
    EXPECT_TRUE(brain->enabled());
    r.part->onCollisionEnter(touch(r.obj("Lame"), {0, 12}));
    EXPECT_FALSE(brain->enabled());
    EXPECT_FALSE(r.arena.t().component<game::Equilibre>("Ennemi/Torse")->enabled());
    EXPECT_FLOAT_EQ(life->TimeRecord, 3);
    EXPECT_EQ(r.part->Desactive, 100);
    r.arena.t().steps(99);
    EXPECT_TRUE(r.obj("Ennemi").activeSelf());
    r.arena.t().steps(1);
    engine::GameObject* enemy = root(r.arena, "Ennemi");
    EXPECT_FALSE(enemy->activeSelf());
    // The part itself is not under the enemy here; disabling it is what resets it.
    r.part->gameObject().setActive(false);
    EXPECT_TRUE(brain->enabled());
    EXPECT_EQ(r.part->Desactive, -5);
}

TEST(skinad, AnEnemyBitesTheHumanItTouches) {
    PartRig r(R"(, "AiPart": true, "FollowPlayer1": "Cerveau", "JoueurVIe": "Vie1",
                  "JoueurVIe2": "Vie2")",
              R"j(, { "name": "Cerveau", "components": [ { "type": "PlayerDirection" } ] },
                 { "name": "Vie1", "components": [ { "type": "barre" } ] },
                 { "name": "Vie2", "components": [ { "type": "barre" } ] },
                 { "name": "Perso 2", "children": [ { "name": "Jambe", "layer": 8 } ] },
                 { "name": "explosion (2)", "active": false,
                   "components": [ { "type": "explsionActiveKnockBack" } ] },
                 { "name": "RedKnockback2", "components": [
                   { "type": "CircleCollider2D", "isTrigger": true },
                   { "type": "PointEffector2D" } ] })j");
    r.load();
    engine::GameObject* blueBody = r.arena.t().find("Perso/Corps");  // a Blue body on layer 8
    for (int i = 0; i < 40; ++i) {
        r.part->onCollisionEnter(touch(*blueBody, {}, {2, 3}));
        r.part->onCollisionEnter(touch(*r.arena.t().find("Perso 2/Jambe"), {}, {2, 3}));
    }
    EXPECT_NEAR(r.arena.t().component<game::barre>("Vie1")->Hp, 1 - 40 * 0.014f, 1e-4f);
    EXPECT_NEAR(r.arena.t().component<game::barre>("Vie2")->Hp, 1 - 40 * 0.014f, 1e-4f);
    // One bite in four on average sets off the knock-back blast where they touched.
    engine::GameObject* blast = root(r.arena, "explosion (2)");
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_EQ(blast->transform().position().xy(), (engine::Vec2{2, 3}));
    EXPECT_FLOAT_EQ(r.arena.t().component<engine::PointEffector2D>("RedKnockback2")->forceMagnitude,
                    1000);
}

TEST(SkinOrientation, TheFaceLooksTheWayTheFighterLastMoved) {
    struct Case {
        engine::Vec2 dir;
        float orientation;
        bool flipped;
    };
    const Case cases[] = {{{1, 0}, 1, false},
                          {{-1, 0}, 1, true},
                          {{1, 0}, -1, true},
                          {{-1, 0}, -1, false},
                          {{0, 1}, 1, true}};
    for (const Case& c : cases) {
        FighterArena a(R"({ "name": "Controle", "components": [ { "type": "PlayerDirection" } ] },
          { "name": "Visage", "components": [ { "type": "SpriteRenderer" },
              { "type": "SkinOrientation", "dir": "Controle" } ] })");
        a.load();
        auto* face = a.t().component<game::SkinOrientation>("Visage");
        face->orientation = c.orientation;
        a.t().component<game::PlayerDirection>("Controle")->direction = c.dir;
        face->Face();
        EXPECT_EQ(face->skin->flipX, c.flipped)
            << c.dir.x << "," << c.dir.y << " " << c.orientation;
        // Standing still keeps the last look.
        a.t().component<game::PlayerDirection>("Controle")->direction = {0, 0};
        face->Face();
        EXPECT_EQ(face->skin->flipX, c.flipped);
    }
}

TEST(SkinOrientation, TurnsOnATimerNotEveryStep) {
    FighterArena a(R"({ "name": "Controle", "components": [
        { "type": "PlayerDirection", "Devx": 1 } ] },
      { "name": "Visage", "components": [ { "type": "SpriteRenderer" },
          { "type": "SkinOrientation", "dir": "Controle", "orientation": 1 } ] })");
    a.load();
    auto* face = a.t().component<game::SkinOrientation>("Visage");
    face->skin->flipX = true;
    a.t().steps(30);  // 0.6 s
    EXPECT_TRUE(face->skin->flipX);
    a.t().steps(6);
    EXPECT_FALSE(face->skin->flipX);
}

TEST(PropulseurPosition, LiftsAnObjectOutOfTheGround) {
    FighterArena a(R"({ "name": "Caisse", "position": [0, -9.5], "components": [
        { "type": "Rigidbody2D", "gravityScale": 0 },
        { "type": "CircleCollider2D", "radius": 0.3, "isTrigger": true },
        { "type": "PropulseurPosition" } ] })");
    a.load();
    engine::GameObject* box = a.t().find("Caisse");
    a.t().steps(10);
    const float y = box->transform().position().y;
    EXPECT_GT(y, FighterArena::kGroundTop) << "it rose out of the ground";
    EXPECT_LT(y, FighterArena::kGroundTop + 1) << "and no further than it had to";
    a.t().steps(20);
    EXPECT_FLOAT_EQ(box->transform().position().y, y);
    a.t().steps(200);
    EXPECT_EQ(a.t().component<game::PropulseurPosition>("Caisse")->time, -4);
}

TEST(PropulseurPosition, GivesUpAfterItsFirst200Steps) {
    FighterArena a(R"({ "name": "Caisse", "position": [0, -20], "components": [
        { "type": "Rigidbody2D", "gravityScale": 0 },
        { "type": "CircleCollider2D", "radius": 0.3, "isTrigger": true },
        { "type": "PropulseurPosition" } ] })");
    a.load();
    a.t().steps(201);
    engine::GameObject* box = a.t().find("Caisse");
    box->transform().setPosition({0, -9.5f, 0});  // pushed into the ground late
    a.t().steps(5);
    EXPECT_FLOAT_EQ(box->transform().position().y, -9.5f);
}

TEST(BouclierAbility, GrowsThenAFirstStrikeStopsItAndKnocksItBack) {
    FighterArena a(R"({ "name": "Bulle", "active": false, "scale": [1.5, 1.5, 1],
        "components": [ { "type": "BouclierAbility", "sizeMax": 4, "growFactor": 1 } ] },
      { "name": "Lame", "tag": "arme" }, { "name": "Poing", "tag": "membre" })");
    a.load();
    engine::GameObject* bubble = root(a, "Bulle");
    bubble->setActive(true);
    auto* b = bubble->getComponent<game::BouclierAbility>();
    EXPECT_FLOAT_EQ(b->baseSize, 1.5f);
    a.t().steps(1);
    EXPECT_FLOAT_EQ(b->size, 2.5f);
    EXPECT_FALSE(b->reachMaxSize);
    b->onCollisionEnter(touch(*a.t().find("Lame")));
    EXPECT_FALSE(b->attackedShield) << "a strike before it is nearly grown does nothing";
    a.t().steps(1);
    EXPECT_TRUE(b->reachMaxSize);  // 3.5 > 4 / 1.2
    b->onCollisionEnter(touch(*a.t().find("Poing")));
    EXPECT_FALSE(b->attackedShield) << "only weapons strike it";
    b->onCollisionEnter(touch(*a.t().find("Lame")));
    EXPECT_TRUE(b->attackedShield);
    EXPECT_FLOAT_EQ(b->size, 2.5f);
    EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 2.5f);
    a.t().steps(5);
    EXPECT_FLOAT_EQ(b->size, 2.5f) << "it grows no more";
    // Reused, it starts small and whole again.
    bubble->setActive(false);
    bubble->setActive(true);
    EXPECT_FLOAT_EQ(b->size, 1.5f);
    EXPECT_FALSE(b->attackedShield);
}

TEST(DestroyInTime, LivesTheSameNumberOfStepsOnEveryUse) {
    FighterArena a(R"({ "name": "Eclair", "active": false,
        "components": [ { "type": "DestroyInTime", "timeToDesactive": 10 } ] },
      { "name": "Rallume", "components": [ { "type": "PlayerDirection" } ] })");
    a.load();
    engine::GameObject* flash = root(a, "Eclair");
    for (int use = 0; use < 3; ++use) {
        flash->setActive(true);  // outside a fixed step: every following step counts
        int steps = 0;
        while (flash->activeSelf() && steps < 50) {
            a.t().steps(1);
            ++steps;
        }
        EXPECT_EQ(steps, 10) << "use " << use;
    }
}

TEST(CharracterManager, PutsTheChosenHeadLookUnderTheHead) {
    FighterArena a(R"({ "name": "Figure", "components": [
        { "type": "CharracterManager", "headpref": "test_head",
          "sprS": ["circle", "square", "triangle", "capsule", "button"] } ],
      "children": [ { "name": "head" } ] })");
    a.assets().writeTemplate("test_head", R"({ "template": "test_head", "object": {
        "name": "Look", "components": [ { "type": "SpriteRenderer" } ] } })");
    a.load();
    auto* m = a.t().component<game::CharracterManager>("Figure");
    engine::GameObject* look = m->createCharractor(2);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->parentObject()->name, "head");
    EXPECT_EQ(look->getComponent<engine::SpriteRenderer>()->sprite.name, "triangle");
    EXPECT_EQ(m->createCharractor(5), nullptr);
    EXPECT_TRUE(a.t().logged("no head look 5"));
}

}  // namespace
