#include "game/match/context/MatchContext.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/combat/CombatNames.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/combat/sticks/RightJoystick.h"
#include "game/match/MatchNames.h"
#include "game/match/settings/GameManager.h"
#include "game/weapons/protocol/WeaponController.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::MatchContext;
namespace CombatNames = game::CombatNames;
namespace MatchNames = game::MatchNames;

// A fight as --demo plays it: two computer fighters and the match settings with their defaults.
std::unique_ptr<testing_support::TestRuntime> demoFight() {
    testing_support::TestOptions o;
    o.seed = 3;
    auto t = std::make_unique<testing_support::TestRuntime>(o);
    t->rt().platform().setFlag("demo");
    t->rt().createObject(MatchNames::kGameManager)->addComponent<game::GameManager>();
    return t;
}

// The whole-tree walks are what the context saves. Before it, a fight scene's load walked the
// tree 138 times and its first step 35 times; the collaborators now come from one walk.
TEST(MatchContext, AFightSceneResolvesItsCollaboratorsOnceAndItsStepsDoNotSearch) {
    auto t = demoFight();
    engine::Runtime& rt = t->rt();
    const uint64_t before = rt.treeWalks();
    t->load(MatchNames::kSceneDuel);
    const uint64_t load = rt.treeWalks() - before;
    EXPECT_LE(load, 10u) << "walks while the fight scene woke";

    t->steps(2);  // the starts
    const uint64_t settled = rt.treeWalks();
    t->steps(100);  // the fight, before any round can end
    EXPECT_EQ(rt.treeWalks() - settled, 0u) << "walks in 100 steps of fighting";
}

TEST(MatchContext, TheFightersAndWeaponsHoldWhatTheContextResolved) {
    auto t = demoFight();
    t->load(MatchNames::kSceneDuel);
    t->steps(1);
    MatchContext& match = MatchContext::of(t->rt());
    game::GameManager* gm = match.settings();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm, game::GameManager::instance.get()) << "the registered, persistent copy";
    ASSERT_NE(match.redController(), nullptr);
    EXPECT_EQ(&match.redController()->gameObject(), t->find(CombatNames::kRedController));
    ASSERT_NE(match.bar(true), nullptr);
    ASSERT_NE(match.bar(false), nullptr);
    EXPECT_TRUE(match.bar(true)->playerOne);
    EXPECT_FALSE(match.bar(false)->playerOne);
    EXPECT_EQ(match.leftJoystick(), t->rt().findObjectOfType<game::LeftJoystick>(true));
    EXPECT_EQ(match.rightJoystick(), t->rt().findObjectOfType<game::RightJoystick>(true));

    // The fields the dump shows still name the same collaborators.
    const auto weapons = t->rt().findObjectsOfType<game::WeaponController>(false);
    EXPECT_FALSE(weapons.empty());
    for (game::WeaponController* w : weapons) {
        EXPECT_EQ(w->gManag.get(), gm);
        EXPECT_EQ(w->SkinChoose.get(), gm);
        EXPECT_EQ(w->Manager.get(), &gm->gameObject());
        if (w->PlayerOneOrTwo) {
            EXPECT_EQ(w->DirPlayer.get(), match.redController());
        }
    }
    for (game::PlayerDirection* d : t->rt().findObjectsOfType<game::PlayerDirection>(false)) {
        EXPECT_EQ(d->SkinChoose.get(), gm);
    }
}

// Answers mean what a search by name means at the moment of asking: the active object of that
// name, or nothing.
TEST(MatchContext, ObjectAnswersAsASearchByNameWouldNow) {
    testing_support::TestRuntime t;
    engine::Runtime& rt = t.rt();
    engine::GameObject* head = rt.createObject(CombatNames::kRedHead);
    MatchContext& match = MatchContext::of(rt);
    EXPECT_EQ(match.object(CombatNames::kRedHead), head);

    head->setActive(false);
    EXPECT_EQ(match.object(CombatNames::kRedHead), nullptr) << "hidden: a search finds nothing";
    head->setActive(true);
    EXPECT_EQ(match.object(CombatNames::kRedHead), head);

    // Made after the walk: found, then remembered.
    EXPECT_EQ(match.object(CombatNames::kBlueHead), nullptr);
    engine::GameObject* blue = rt.createObject(CombatNames::kBlueHead);
    EXPECT_EQ(match.object(CombatNames::kBlueHead), blue);
    const uint64_t walks = rt.treeWalks();
    EXPECT_EQ(match.object(CombatNames::kBlueHead), blue);
    EXPECT_EQ(rt.treeWalks(), walks);

    // Destroyed, and another of the same name: the one still there.
    rt.destroy(head);
    t.frame();
    engine::GameObject* other = rt.createObject(CombatNames::kRedHead);
    EXPECT_EQ(match.object(CombatNames::kRedHead), other);
}

// A reloaded menu brings a second match settings object that steps aside at once: the context
// answers with the registered one, and a new scene gets a new context.
TEST(MatchContext, EachSceneLoadHasItsOwnContextAndFindsTheRegisteredSettings) {
    testing_support::TestRuntime t;
    t.load(MatchNames::kSceneMenu);
    t.steps(1);
    MatchContext* first = &MatchContext::of(t.rt());
    game::GameManager* registered = game::GameManager::instance.get();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(first->settings(), registered);

    t.load(MatchNames::kSceneMenu);
    t.steps(1);
    MatchContext& second = MatchContext::of(t.rt());
    EXPECT_EQ(second.settings(), registered);
    EXPECT_EQ(game::GameManager::instance.get(), registered);
}

}  // namespace
