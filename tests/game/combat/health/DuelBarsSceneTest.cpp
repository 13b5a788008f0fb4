#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/combat/health/barre.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

// The fight scene as shipped, health bars on: each bar carries its own two labels, which show
// after a change of that bar and vanish 100 steps later, words included; an emptied bar
// names the winner on the end message and moves the counter at once.
TEST(DuelBarsScene, LabelsFollowHitsAndTheEmptyBarNamesTheWinner) {
    TestRuntime t({.assetRoot = {}, .physics = true, .presentation = true});
    t.load("Menu");
    t.frames(5);
    auto* gm = t.component<game::GameManager>("GameManager");
    ASSERT_NE(gm, nullptr);
    gm->Player2_OnClicked();
    gm->HealthBar = true;
    t.rt().loadSceneNow("duel");
    t.frames(2);

    game::barre* blue = nullptr;
    game::barre* red = nullptr;
    for (game::barre* b : t.rt().findObjectsOfType<game::barre>(false))
        (b->playerOne ? red : blue) = b;
    ASSERT_TRUE(blue && red);
    for (game::barre* b : {blue, red}) {
        ASSERT_TRUE(b->TexteVert && b->TexteRouge) << "each bar has its two labels";
    }
    // Shared labels would be hidden by the unchanged bar in the same step as the other shows them.
    EXPECT_NE(blue->TexteVert.get(), red->TexteVert.get());
    EXPECT_NE(blue->TexteRouge.get(), red->TexteRouge.get());
    engine::SpriteRenderer* plate = red->TexteVert.get();
    auto* words =
        plate->gameObject().parentObject()->findChild("Texte")->getComponent<engine::TextMesh>();
    ASSERT_NE(words, nullptr);

    t.steps(110);
    EXPECT_EQ(plate->color.a, 0) << "hidden once the round's first 100 steps are over";
    t.frame();
    EXPECT_EQ(words->color.a, 0);

    red->Hp = 0.6f;
    t.steps(1);
    t.frame();
    EXPECT_EQ(plate->color.a, 1);
    EXPECT_EQ(red->TexteRouge->color.a, 1);
    EXPECT_EQ(words->color.a, 1) << "the words show with their plate";
    EXPECT_EQ(blue->TexteVert->color.a, 0) << "the untouched bar keeps its labels hidden";

    const int before = gm->GaucheVictory;
    red->Hp = 0;
    t.steps(1);
    EXPECT_EQ(gm->GaucheVictory, before + 1);
    engine::GameObject* message = t.find("EndMessage");
    ASSERT_NE(message, nullptr);
    auto* said = message->findChild("Mots")->getComponent<engine::TextMesh>();
    EXPECT_TRUE(said->enabled());
    EXPECT_EQ(said->text, "蓝方获胜");
    auto* counter = t.find("ScoreGauche")->getComponent<engine::Text>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, std::to_string(before + 1)) << "the counter moves at the win";

    // The picture of the won round, to look at.
    t.frame();
    const auto dir = std::filesystem::temp_directory_path() / "ragduel-layout";
    std::filesystem::create_directories(dir);
    auto* p = t.rt().module<engine::Presentation>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->lastFrameScreenshot((dir / "round-won_1280x720.png").string()));
}

}  // namespace
