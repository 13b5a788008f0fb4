/*
 * Checks a pick-up that makes a fighter 1.3 times bigger in width and height when a suitable body
 * first touches it, and is then spent. The first test builds a fresh scene for each case and calls
 * the trigger handler directly, the second lets two fighters meet the pick-up through physics
 * steps, and the third uses a complete jointed fighter. World scales are recorded before the touch
 * and compared afterwards as ratios, so the recording has to follow the scene load and come before
 * any contact.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/damage/ColideResetJump.h"
#include "tests/game/combat/fighter/FighterFixture.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

namespace {

// A human fighter "Perso" (body parts on layer 8, a hammer on 9 whose head is a body hung under
// the handle's body, a sprite-only child), a survival enemy "Ennemi" on layer 11, a lone body
// on 11, and the pick-up far above them all.
constexpr const char* kScene = R"({ "scene": "bonus", "objects": [
  { "name": "Bonus", "position": [0, 40], "components": [
      { "type": "BoxCollider2D", "isTrigger": true }, { "type": "ColideResetJump" } ] },
  { "name": "Perso", "position": [-10, 0], "children": [
      { "name": "Corps", "layer": 8, "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] },
      { "name": "Bras", "layer": 8, "position": [1, 0], "scale": [0.5, 2], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] },
      { "name": "Deco", "position": [0, 2], "scale": [2, 2] },
      { "name": "Marteau", "tag": "arme", "layer": 9, "position": [2, 0], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ],
        "children": [ { "name": "Tete marteau", "tag": "arme", "layer": 9, "position": [0, 1],
          "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
                          { "type": "BoxCollider2D" } ] } ] } ] },
  { "name": "Ennemi", "position": [10, 0], "children": [
      { "name": "Corps", "layer": 11, "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] },
      { "name": "Jambe", "layer": 11, "position": [0, -1], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] } ] },
  { "name": "Caillou", "layer": 11, "position": [30, 0], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "BoxCollider2D" } ] }
] })";

// Paths of the objects that carry a Rigidbody2D; Perso/Deco has none and is checked apart. The
// start of each path also tells which fighter the body belongs to.
const char* const kBodies[] = {
    "Perso/Corps",  "Perso/Bras",   "Perso/Marteau", "Perso/Marteau/Tete marteau",
    "Ennemi/Corps", "Ennemi/Jambe", "Caillou"};

struct PickUp {
    PickUp() {
        assets.writeScene("bonus", kScene);
        t.load("bonus");
        bonus = t.find("Bonus");
        t.find("Perso/Corps")->transform().setLocalScale({1, 1, 0.5f});  // z must stay as is
        for (const char* b : kBodies) before[b] = t.find(b)->transform().lossyScale();
    }
    // Must stay declared before the runtime: members are built in this order, and t takes its
    // asset root from here.
    testing_support::TempAssets assets;
    testing_support::TestRuntime t{{.assetRoot = assets.root(), .physics = true}};
    engine::GameObject* bonus = nullptr;
    std::map<std::string, engine::Vec3> before;

    game::ColideResetJump& pickUp() { return *bonus->getComponent<game::ColideResetJump>(); }
    // Calls the handler without a physics step, so a case decides exactly which body touches and
    // in what order. It still reaches a deactivated pick-up, because bonus is a kept pointer and
    // not a new lookup.
    void touch(const std::string& body) {
        pickUp().onTriggerEnter(*t.component<engine::BoxCollider2D>(body));
    }
    // How many times bigger in world size each body became.
    float growth(const std::string& body) {
        const engine::Vec3 now = t.find(body)->transform().lossyScale();
        EXPECT_FLOAT_EQ(now.z, before[body].z) << body << ": depth kept";
        // Both axes must grow by the same factor, not the same amount: Perso/Bras at 0.5 by 2
        // should become 0.65 by 2.6, a ratio of 1.3 on each.
        EXPECT_FLOAT_EQ(now.x / before[body].x, now.y / before[body].y) << body;
        return now.x / before[body].x;
    }
};

TEST(ColideResetJump, TheFirstFighterBodyToTouchItGrowsThatWholeFighterOnce) {
    struct Case {
        const char* toucher;
        const char* grown;  // prefix of the bodies that grow; empty: none
    } cases[] = {
        {"Ennemi/Corps", "Ennemi/"},
        {"Perso/Marteau", "Perso/"},
        // A weapon's head hangs under the handle's body: still the whole fighter grows.
        {"Perso/Marteau/Tete marteau", "Perso/"},
        {"Caillou", "Caillou"},  // a body with no fighter above it grows alone
        {"Perso/Corps", ""},     // a human body on layer 8 does not take it
    };
    for (const Case& c : cases) {
        PickUp p;
        p.touch(c.toucher);
        const bool taken = *c.grown != 0;
        EXPECT_EQ(p.bonus->activeSelf(), !taken) << c.toucher;
        EXPECT_EQ(p.pickUp().mutation, !taken) << c.toucher;
        if (taken) {
            EXPECT_EQ(p.pickUp().Stickman.get(), p.t.find(c.toucher)) << c.toucher;
        }
        for (const char* b : kBodies) {
            // Tests whether the path starts with the prefix. An empty prefix matches every path,
            // so taken has to be checked first.
            const bool grows = taken && std::string(b).rfind(c.grown, 0) == 0;
            // Marteau and its child Tete marteau are both bodies. Multiplying the local scale of
            // each would give the head 1.3 * 1.3 = 1.69 in world size, so this also checks that a
            // nested body grows just once.
            EXPECT_NEAR(p.growth(b), grows ? 1.3f : 1.0f, 1e-5f) << c.toucher << " -> " << b;
        }
        EXPECT_FLOAT_EQ(p.t.find("Perso/Deco")->transform().localScale().x, 2)
            << "parts without a body keep their size";
        // An untaken pick-up is still live, so the next touch by Ennemi/Jambe could rightly take
        // it; the checks below hold only for a spent one.
        if (!taken) continue;
        // Whatever touches it next, it is spent.
        p.touch("Ennemi/Jambe");
        p.touch("Perso/Marteau");
        for (const char* b : kBodies) {
            const bool grows = std::string(b).rfind(c.grown, 0) == 0;
            EXPECT_NEAR(p.growth(b), grows ? 1.3f : 1.0f, 1e-5f) << c.toucher << " -> " << b;
        }
    }
}

TEST(ColideResetJump, TwoFightersEnteringInTheSameStepMakeOnlyOneGrow) {
    PickUp p;
    // The human side enters with its hammer on layer 9, since a human body on layer 8 does not
    // take the pick-up. Both bodies sit 0.3 from its centre at (0, 40).
    p.t.find("Perso/Marteau")->transform().setPosition({-0.3f, 40});
    p.t.find("Ennemi/Corps")->transform().setPosition({0.3f, 40});
    p.t.steps(2);
    EXPECT_FALSE(p.bonus->activeSelf());
    const float perso = p.growth("Perso/Corps"), ennemi = p.growth("Ennemi/Corps");
    // The product does not depend on which side wins: one growing gives 1.3 * 1 = 1.3, none gives
    // 1 and both give 1.69.
    EXPECT_NEAR(perso * ennemi, 1.3f, 1e-5f) << "exactly one of them grows";
}

TEST(ColideResetJump, ARealFighterGrowsAndKeepsItsJointsTogether) {
    fighter_test::FighterArena arena(fighter_test::FighterArena::fighter(true, 0) + R"(,
        { "name": "Bonus", "position": [0, -6], "components": [
            { "type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5] },
            { "type": "ColideResetJump" } ] })");
    arena.load();
    engine::GameObject* fighter = arena.t().find("Perso 2");
    ASSERT_NE(fighter, nullptr);
    std::map<engine::Rigidbody2D*, engine::Vec3> before;
    for (engine::Rigidbody2D* rb : fighter->getComponentsInChildren<engine::Rigidbody2D>(true))
        before[rb] = rb->transform().lossyScale();
    arena.t().steps(5);
    ASSERT_FALSE(arena.t().find("Bonus")) << "the standing fighter took the pick-up";
    for (auto& [rb, s] : before) {
        EXPECT_NEAR(rb->transform().lossyScale().x / s.x, 1.3f, 1e-5f) << rb->gameObject().path();
        EXPECT_NEAR(rb->transform().lossyScale().y / s.y, 1.3f, 1e-5f) << rb->gameObject().path();
    }
    // Six seconds at 0.02 s a step give the joints time to pull the grown parts apart or blow up,
    // if their anchors no longer fit the new sizes.
    arena.t().steps(300);
    EXPECT_TRUE(fighter_test::finitePose(*fighter));
    // The rag-doll still hangs together: the head stays above the chest.
    const auto head = arena.t().find("Perso 2/Tete (3)")->transform().position();
    const auto chest = arena.t().find("Perso 2/Corps d")->transform().position();
    EXPECT_LT((head - chest).length(), 4.0f);
}

}  // namespace
