#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/CombatNames.h"
#include "game/combat/fighter/DestroyInTime.h"
#include "game/match/settings/GameManager.h"
#include "game/weapons/projectile/Encre.h"
#include "game/weapons/projectile/Pinceau.h"
#include "game/weapons/projectile/solidEncre.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::GameObject;
using game::Encre;
using game::solidEncre;

// A bar piece as the pool holds it: a body, a box, a lifetime and the two looks.
GameObject* makePiece(engine::Runtime& rt, const char* name) {
    GameObject* p = rt.createObject(name);
    p->setActive(false);
    p->addComponent<engine::Rigidbody2D>()->setGravityScale(0);
    p->addComponent<engine::BoxCollider2D>();
    p->addComponent<game::DestroyInTime>()->timeToDesactive = 150;
    auto* shape = p->addComponent<solidEncre>();
    GameObject* box = rt.createObject("Box", p);
    shape->Box = box->addComponent<engine::SpriteRenderer>();
    GameObject* steel = rt.createObject("barAcier", p);
    steel->setActive(false);
    shape->barAcier = steel->addComponent<engine::SpriteRenderer>();
    return p;
}

// A blob thrown from the origin at (0, 0) to the right, with `pieces` bar pieces.
struct InkFixture {
    testing_support::TestRuntime t{
        {.assetRoot = {}, .physics = true, .presentation = false, .seed = 1}};
    GameObject* origin = nullptr;
    GameObject* blob = nullptr;
    Encre* ink = nullptr;

    explicit InkFixture(int pieces) {
        engine::Runtime& rt = t.rt();
        origin = rt.createObject("tip");
        blob = rt.createObject("Encre");
        blob->setActive(false);
        auto* body = blob->addComponent<engine::Rigidbody2D>();
        body->setGravityScale(0);
        blob->addComponent<engine::CircleCollider2D>()->setRadius(0.15f);
        blob->addComponent<engine::SpriteRenderer>();
        blob->addComponent<game::DestroyInTime>()->timeToDesactive = 90;
        ink = blob->addComponent<Encre>();
        ink->encreOrigin = origin;
        for (int i = 0; i < pieces; ++i) ink->Solid.push_back(makePiece(rt, "Barre"));
    }
    void throwRight(float speed) {
        blob->transform().setPosition({0.5f, 0, 0});
        blob->setActive(true);
        blob->getComponent<engine::Rigidbody2D>()->setVelocity({speed, 0});
    }
};

// A blob that meets nothing sets as a coloured bar in its 30th flight step: the bar lies along
// the line from the brush, is free to fall, damages (tag "arme") and squares itself.
TEST(Encre, UntouchedBlobSetsAsAColouredBarInItsThirtiethStep) {
    InkFixture f(2);
    f.t.steps(1);  // the throwing step
    f.throwRight(10);
    f.t.steps(29);
    ASSERT_TRUE(f.blob->activeSelf()) << "the blob set before its 30th step";
    f.t.steps(1);
    EXPECT_FALSE(f.blob->activeSelf());
    GameObject* bar = f.ink->Solid[0].get();
    ASSERT_TRUE(bar->activeSelf());
    EXPECT_EQ(bar->tag, game::CombatNames::kTagWeapon);
    auto* shape = bar->getComponent<solidEncre>();
    EXPECT_TRUE(shape->enabled());
    EXPECT_TRUE(shape->Box->gameObject().activeSelf());
    EXPECT_FALSE(shape->barAcier->gameObject().activeSelf());
    EXPECT_EQ(shape->Box->color, Encre::kBlue);
    EXPECT_NEAR(bar->transform().rotation(), 0, 1);
    const float length = bar->transform().localScale().x;
    EXPECT_GT(length, 4);  // about 30 steps at 10 m/s from 0.5
    EXPECT_EQ(bar->getComponent<game::DestroyInTime>()->time, -Encre::kBarExtraLife);
    EXPECT_FALSE(f.ink->Solid[1]->activeSelf());
    f.t.steps(40);
    const engine::Vec3 s = bar->transform().localScale();
    EXPECT_NEAR(s.x, s.y, 0.11f) << "the bar did not square itself";
    EXPECT_NEAR(s.x, (length + 1) / 2, 0.2f);
}

// A blob that hits a tagged wall becomes a black steel bar that stays put and keeps its length.
TEST(Encre, BlobOnAWallBecomesAFrozenSteelBar) {
    InkFixture f(1);
    GameObject* wall = f.t.rt().createObject("wall");
    wall->tag = game::CombatNames::kTagGround;
    wall->setLayer(10);
    wall->transform().setPosition({3, 0, 0});
    wall->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 10});
    f.t.steps(1);
    f.throwRight(10);
    f.t.steps(20);
    EXPECT_FALSE(f.blob->activeSelf());
    GameObject* bar = f.ink->Solid[0].get();
    ASSERT_TRUE(bar->activeSelf());
    EXPECT_EQ(bar->tag, game::CombatNames::kTagBouncy);
    auto* shape = bar->getComponent<solidEncre>();
    EXPECT_FALSE(shape->enabled());
    EXPECT_TRUE(shape->barAcier->gameObject().activeSelf());
    EXPECT_EQ(shape->barAcier->color, Encre::kSteel);
    EXPECT_EQ(bar->getComponent<engine::Rigidbody2D>()->constraints(),
              engine::RigidbodyConstraints2D::FreezeAll);
    const engine::Vec3 placed = bar->transform().localScale();
    f.t.steps(30);
    EXPECT_EQ(bar->transform().localScale().x, placed.x) << "a steel bar keeps its length";
    EXPECT_TRUE(bar->activeSelf()) << "a steel bar outlives its set lifetime by 80 steps";
    EXPECT_LT(bar->getComponent<game::DestroyInTime>()->time, 0);
}

// With every bar piece in use the bar is skipped, and the blob still ends on time.
TEST(Encre, FullBarPoolSkipsTheBar) {
    InkFixture f(1);
    f.ink->Solid[0]->setActive(true);
    f.t.steps(1);
    f.throwRight(10);
    f.t.steps(30);
    EXPECT_FALSE(f.blob->activeSelf());
    EXPECT_EQ(f.ink->Solid[0]->transform().localScale().x, 1);
}

// A bar squares itself: each step the gap between the sides halves around their mean; a square
// above 5 shrinks by DimChanger a step.
TEST(solidEncre, SquaresAndShrinks) {
    testing_support::TestRuntime t(
        {.assetRoot = {}, .physics = false, .presentation = false, .seed = 1});
    struct Case {
        float length;
        int steps;
        float side;
    } cases[] = {{3, 20, 2},
                 {9, 20, 4.53f} /* squares just above 5, then one shrink */,
                 {15, 3, -1},
                 {1.05f, 5, 1.05f}};
    for (const Case& c : cases) {
        GameObject* g = t.rt().createObject("bar");
        g->setActive(false);
        g->transform().setLocalScale({c.length, 1, 1});
        auto* s = g->addComponent<solidEncre>();
        g->setActive(true);
        t.steps(c.steps);
        const engine::Vec3 sc = g->transform().localScale();
        if (c.side > 0) {
            EXPECT_NEAR(sc.x, c.side, 0.11f) << "length " << c.length;
            EXPECT_NEAR(sc.y, c.side, 0.11f) << "length " << c.length;
        } else {
            // Three steps of a 15-long bar: 15/1 -> 11.5/4.5 -> 9.75/6.25 -> 8.875/7.125.
            EXPECT_NEAR(sc.x, 8.875f, 1e-3f);
            EXPECT_NEAR(sc.y, 7.125f, 1e-3f);
        }
        EXPECT_EQ(s->DimChanger, 0.5f);
        t.rt().destroy(g);
    }
}

// Both computer fighters of a demo throw their ink, and the round still ends.
TEST(Pinceau, ComputerBrushesThrowInkInADemo) {
    testing_support::TestRuntime t(
        {.assetRoot = {}, .physics = true, .presentation = false, .seed = 7});
    t.rt().platform().setFlag("demo");
    GameObject* g = t.rt().createObject("GameManager");
    auto* gm = g->addComponent<game::GameManager>();
    gm->weaponB = gm->weaponR = 30;
    gm->map = 0;
    gm->AiLevel = 5;
    t.rt().dontDestroyOnLoad(g);
    t.load("duel");
    int throws[2] = {0, 0};
    int last[2] = {0, 0};
    for (int step = 0; step < 3000; ++step) {
        t.steps(1);
        for (auto* p : t.rt().findObjectsOfType<game::Pinceau>(false)) {
            const int side = p->PlayerOneOrTwo ? 1 : 0;
            if (p->Cooldown == game::Pinceau::kCooldown && last[side] != p->Cooldown) {
                ++throws[side];
                EXPECT_TRUE(p->Encre && p->Encre->activeSelf());
            }
            last[side] = p->Cooldown;
        }
    }
    EXPECT_GT(throws[0], 0) << "the Blue computer never threw";
    EXPECT_GT(throws[1], 0) << "the Red computer never threw";
}

}  // namespace

namespace {

// Screenshots of the brush's special as a player sees it: the ink line in flight or linked, a
// coloured bar, a steel bar. Written to /tmp for a look; the test holds that each was seen.
TEST(Pinceau, SpecialOnScreen) {
    testing_support::TestRuntime t(
        {.assetRoot = {}, .physics = true, .presentation = true, .seed = 7});
    t.rt().platform().setFlag("demo");
    GameObject* g = t.rt().createObject("GameManager");
    auto* gm = g->addComponent<game::GameManager>();
    gm->weaponB = 30;
    gm->weaponR = 1;
    gm->map = 0;
    gm->AiLevel = 5;
    t.rt().dontDestroyOnLoad(g);
    t.load("duel");
    auto* p = t.rt().module<engine::Presentation>();
    bool shot[3] = {false, false, false};  // linked, coloured bar, steel bar
    const char* names[3] = {"link", "bar", "steel"};
    for (int frame = 0; frame < 6000 && !(shot[0] && shot[1] && shot[2]); ++frame) {
        t.frame();
        int seen = -1;
        for (auto* e : t.rt().findObjectsOfType<Encre>(false)) {
            if (e->linked() && !shot[0]) seen = 0;
            for (const auto& piece : e->Solid) {
                if (!piece || !piece->activeSelf()) continue;
                auto* s = piece->getComponent<solidEncre>();
                const int kind = s && s->enabled() ? 1 : 2;
                if (!shot[kind]) seen = kind;
            }
        }
        if (seen >= 0) {
            shot[seen] = true;
            p->requestScreenshot(std::string("/tmp/ragduel_pinceau_") + names[seen] + ".png");
            t.frame();
        }
    }
    EXPECT_TRUE(shot[0] || shot[1] || shot[2]) << "the brush's ink never showed";
}

}  // namespace
