/*
 * Exercises the health bar in small scenes written as JSON strings, then in one full
 * computer-played duel. A test writes Hp straight into a bar, and the bar reacts on the next
 * physics step, so a steps(1) stands between a change and its checks. A duel's outcome is read
 * from the win counters on the GameManager, which outlive a scene reload, while a survival run's
 * outcome is read from text labels, the settings store and which buttons are active. Settings and
 * GameManager fields that the scene reads as it starts have to be set before load.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "game/combat/health/barre.h"
#include "game/match/settings/GameManager.h"
#include "game/survival/course/SurvivorMapGeneration.h"
#include "tests/game/combat/fighter/FighterFixture.h"

namespace {

using fighter_test::FighterArena;

// Two heads, the end message and the two bars of a duel; `bar` is extra fields of the Red
// fighter's bar ("BarreRouge", whose emptying is a Blue victory).
std::string duel(const std::string& bar = "") {
    // The extra text is spliced in right after "playerOne": true, so a non-empty argument has to
    // begin with a comma to keep the JSON valid. The two heads have alpha 0.5 and different
    // colours on purpose: the end message can then be traced to one head, and its own opacity told
    // apart from the head's.
    return R"J(
      { "name": "EndMessage", "components": [ { "type": "SpriteRenderer", "enabled": false } ] },
      { "name": "Tete", "position": [-5, 0], "components": [
          { "type": "SpriteRenderer", "color": [0.2, 0.4, 1, 0.5] },
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "CircleCollider2D" } ] },
      { "name": "Tete (3)", "position": [5, 0], "components": [
          { "type": "SpriteRenderer", "color": [1, 0.3, 0.1, 0.5] },
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "CircleCollider2D" } ] },
      { "name": "BarreRouge", "scale": [1, 0.3, 1], "components": [
          { "type": "SpriteRenderer" },
          { "type": "barre", "playerOne": true )J" +
           bar + R"J( } ] },
      { "name": "BarreBleue", "components": [ { "type": "barre" } ] })J";
}

// A loaded duel. The GameManager is fetched before load so that it is already there when the bars
// start, and its pointer is kept because the same object serves the next round too.
struct Fight {
    explicit Fight(const std::string& bar = "") : arena(duel(bar)) {
        gm = &arena.gameManager();
        arena.load();
    }
    FighterArena arena;
    game::GameManager* gm;
    // Looked up on each call and not cached, because a reload replaces the bar; a reference taken
    // before the reload must not be used after it.
    game::barre& red() { return *arena.t().component<game::barre>("BarreRouge"); }
    engine::SpriteRenderer& message() {
        return *arena.t().component<engine::SpriteRenderer>("EndMessage");
    }
};

TEST(barre, BarShrinksTowardItsLeftEndAndLabelsShowAfterEachChange) {
    Fight f;
    // By the end of this step HeightBarre holds the scene's y scale of 0.3, which the bar keeps as
    // its height while only its width follows Hp.
    f.arena.t().steps(1);
    game::barre& b = f.red();
    EXPECT_FLOAT_EQ(b.HeightBarre, 0.3f);
    b.Hp = 0.6f;
    f.arena.t().steps(1);
    const engine::Transform& t = b.transform();
    // The bar is scaled about its centre, so the centre has to move left by half of the lost
    // width. At Hp 0.6 it goes to 0.3 - 0.5 = -0.2; with a half width of 0.3 the left end stays at
    // -0.5, where it was at full health.
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.6f * 0.5f - 0.5f);
    EXPECT_FLOAT_EQ(t.localScale().x, 0.6f);
    EXPECT_FLOAT_EQ(t.localScale().y, 0.3f);
    // The step that notices the change already takes one off the 100, hence 99.
    EXPECT_EQ(b.TimeDisappeair, 99) << "a change shows the labels for 100 steps";
}

TEST(barre, EmptiedByOneHitEndsTheFightNextStepWithAZeroWidthBar) {
    Fight f;
    f.arena.t().steps(1);
    game::barre& b = f.red();
    b.Hp = 0.1f;
    f.arena.t().steps(1);
    // The result is about -0.2. Unless Hp is brought back to 0 before the bar is drawn, the width
    // would turn negative and the centre would land at -0.6 instead of -0.5.
    b.Hp = 0.1f - 0.3f;  // a hit taking 0.3 from 0.1
    f.arena.t().steps(1);
    EXPECT_FLOAT_EQ(b.Hp, 0);
    EXPECT_TRUE(b.STOP);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, -0.5f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 0);
    // A Blue victory: the message in the Blue head's colour at full opacity, one win counted.
    EXPECT_TRUE(f.message().enabled());
    // 0.2 is the red channel of "Tete" in duel(). That head's alpha is 0.5, so the 1 on the next
    // check shows that only the colour is taken over, not the opacity.
    EXPECT_FLOAT_EQ(f.message().color.r, 0.2f);
    EXPECT_FLOAT_EQ(f.message().color.a, 1);
    EXPECT_EQ(f.gm->GaucheVictory, 1);
    EXPECT_EQ(f.gm->DroiteVictory, 0);
    for (const char* head : {"Tete", "Tete (3)"}) {
        // Both heads are pinned, the winner's as well as the loser's, so neither body moves on
        // while the result is shown.
        EXPECT_EQ(f.arena.t().component<engine::Rigidbody2D>(head)->constraints(),
                  engine::RigidbodyConstraints2D::FreezeAll)
            << head;
    }
    // Later steps at Hp 0 count nothing more.
    f.arena.t().steps(5);
    EXPECT_EQ(f.gm->GaucheVictory, 1);
}

TEST(barre, ArenaReloads198StepsAfterTheDefeat) {
    Fight f;
    f.arena.t().steps(1);
    f.red().Hp = 0;
    f.arena.t().steps(1);
    ASSERT_EQ(f.red().timeToReset, 200);
    // Loading the scene has already added to this list, so the checks compare against a baseline
    // and not against zero.
    const size_t loads = f.arena.t().rt().sceneLoads().size();
    // 200 - 197 leaves 3, one step short of the value that triggers the reload.
    f.arena.t().steps(197);
    EXPECT_EQ(f.arena.t().rt().sceneLoads().size(), loads) << "not yet at 199 steps left";
    EXPECT_EQ(f.red().timeToReset, 3);
    f.arena.t().steps(1);  // the countdown reaches 2: the reload is asked for
    f.arena.t().steps(1);  // and happens at the start of the next frame
    // The request and the reload fall in different steps: 198 steps bring the countdown from 200
    // to 2, and the following one carries the reload out. Checking a step earlier would still see
    // the old scene.
    EXPECT_EQ(f.arena.t().rt().sceneLoads().size(), loads + 1);
    EXPECT_FLOAT_EQ(f.red().Hp, 1) << "a fresh bar for the next round";
    EXPECT_EQ(f.gm->GaucheVictory, 1) << "the counters carry over";
}

TEST(barre, RedVictoryTakesTheRedHeadColourAndNoPrize) {
    Fight f;
    f.arena.t().steps(1);
    // Slightly below zero, so this also covers a bar that never holds exactly 0. The bar without
    // playerOne is the Blue one, and its emptying counts for DroiteVictory.
    f.arena.t().component<game::barre>("BarreBleue")->Hp = -0.05f;
    f.arena.t().steps(1);
    EXPECT_EQ(f.gm->DroiteVictory, 1);
    EXPECT_FLOAT_EQ(f.message().color.r, 1);
    EXPECT_FLOAT_EQ(f.message().color.g, 0.3f);
    EXPECT_FLOAT_EQ(f.message().color.a, 1);
    // The other bar emptying afterwards does not count a second result for the round.
    f.red().Hp = 0;
    // The first bar to empty settles the round. Without that rule two bars running out close
    // together would give both sides a win.
    f.arena.t().steps(1);
    EXPECT_EQ(f.gm->GaucheVictory, 0);
}

TEST(barre, FloatTextIsTheShortestForm) {
    // The float nearest to 12.6 is really about 12.6000004; the text keeps just the digits needed
    // to read the same float back. Whole numbers get no decimal point, as 13 shows below.
    EXPECT_EQ(game::barre::floatText(12.6f), "12.6");
    EXPECT_EQ(game::barre::floatText(0), "0");
    EXPECT_EQ(game::barre::floatText(13), "13");
}

// The survival bar: its running score, the end screen and the best score.
std::string survival() {
    // SurvivalModeOff false is what switches the bar to survival behaviour. The two buttons start
    // inactive so that finding them later proves the end screen turned them on. The list ends
    // without a comma, so a test adding objects starts its text with one.
    return R"(
      { "name": "Score", "components": [ { "type": "TextMesh" } ] },
      { "name": "Best", "components": [ { "type": "TextMesh" } ] },
      { "name": "Text Score", "components": [ { "type": "TextMesh" } ] },
      { "name": "Best Text Score", "components": [ { "type": "TextMesh" } ] },
      { "name": "Replay Survival", "active": false, "components": [
          { "type": "SpriteRenderer" }, { "type": "BoxCollider2D", "isTrigger": true } ] },
      { "name": "Watch Video", "active": false, "components": [
          { "type": "SpriteRenderer" }, { "type": "BoxCollider2D", "isTrigger": true } ] },
      { "name": "Caillou", "tag": "efface", "components": [] },
      { "name": "Tete", "components": [ { "type": "Rigidbody2D", "gravityScale": 0 } ] },
      { "name": "Ennemi", "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
          { "type": "skinad", "AiPart": true } ] },
      { "name": "Barre", "components": [ { "type": "barre", "SurvivalModeOff": false,
          "score": "Score", "highScore": "Best" } ] })";
}

TEST(Survival, EndScreenShowsTheRecordAndOnlyReplayWithoutContinues) {
    struct Case {
        // The stored best is below, equal to and above the run's 12.6; only the first case may
        // change it.
        float stored, record, best;
    } cases[] = {{10, 12.6f, 12.6f}, {12.6f, 12.6f, 12.6f}, {20, 12.6f, 20}};
    for (const Case& c : cases) {
        FighterArena a(survival());
        a.gameManager();
        // Written before load because the "Best" label is checked right after loading, with no
        // step in between.
        a.t().settings().setFloat("HighScore", c.stored);
        a.load();
        auto* b = a.t().component<game::barre>("Barre");
        EXPECT_EQ(a.t().component<engine::TextMesh>("Best")->text,
                  "最高分 : " + game::barre::floatText(c.stored));
        b->TimeRecord = c.record;
        a.t().steps(1);
        // The same 12.6 is shown as 13 while the run goes on and as 12.6 on the end screen, so the
        // rounding touches the label and not the record.
        EXPECT_EQ(a.t().component<engine::TextMesh>("Score")->text, "13") << "rounded in play";
        b->Hp = 0;
        a.t().steps(1);
        EXPECT_EQ(a.t().component<engine::TextMesh>("Text Score")->text, "本局得分 : 12.6");
        EXPECT_FLOAT_EQ(a.t().settings().getFloat("HighScore", 0), c.best)
            << "replaced only by a greater record";
        EXPECT_EQ(a.t().component<engine::TextMesh>("Best Text Score")->text,
                  "最高分 : " + game::barre::floatText(c.best));
        EXPECT_NE(a.t().find("Replay Survival"), nullptr);
        EXPECT_EQ(a.t().find("Watch Video"), nullptr);
        EXPECT_EQ(a.t().find("Caillou"), nullptr) << "the course's removable objects go";
        // Unlike a duel, the end of a survival run starts no countdown; the scene waits for the
        // player to choose.
        EXPECT_EQ(b->timeToReset, 0);
        EXPECT_EQ(a.t().component<engine::Rigidbody2D>("Ennemi")->constraints(),
                  engine::RigidbodyConstraints2D::FreezeAll);
    }
}

TEST(Survival, RewardedVideoRevivesEveryBarAndUnfreezesTheEnemies) {
    FighterArena a(survival());
    a.gameManager();
    a.load();
    auto* b = a.t().component<game::barre>("Barre");
    b->Hp = 0;
    a.t().steps(1);
    ASSERT_TRUE(b->STOP);
    // The flag acts as a one-shot request: the next step performs the revive and clears it,
    // otherwise the bar would be refilled on every later step.
    b->RewardDisplay = true;
    a.t().steps(1);
    EXPECT_FALSE(b->RewardDisplay);
    EXPECT_FLOAT_EQ(b->Hp, 1);
    EXPECT_FALSE(b->STOP);
    // A null here means hidden again, since the lookup passes over inactive objects.
    EXPECT_EQ(a.t().find("Replay Survival"), nullptr);
    EXPECT_EQ(a.t().component<engine::TextMesh>("Text Score")->text, "");
    EXPECT_EQ(a.t().component<engine::Rigidbody2D>("Ennemi")->constraints(),
              engine::RigidbodyConstraints2D::None);
}

TEST(Survival, TheCourseOffersOneRevivePerRun) {
    FighterArena a(survival() + R"(,
      { "name": "Parcours", "components": [ { "type": "SurvivorMapGeneration" } ] })");
    a.gameManager();
    a.load();
    auto* b = a.t().component<game::barre>("Barre");
    auto* course = a.t().component<game::SurvivorMapGeneration>("Parcours");
    // The link is made by hand, as the scene text gives the bar no survivalSystem field.
    b->survivalSystem = course;
    a.t().steps(1);
    ASSERT_EQ(course->NumberReset, 1);
    b->Hp = 0;
    a.t().steps(1);
    EXPECT_NE(a.t().find("Watch Video"), nullptr);
    EXPECT_NE(a.t().find("Replay Survival"), nullptr);
    // The revive is used up when the video is offered, not when it is watched: NumberReset drops
    // from 1 to 0 with the end screen, before RewardDisplay is set.
    EXPECT_EQ(course->NumberReset, 0);
    b->RewardDisplay = true;
    a.t().steps(1);
    EXPECT_EQ(a.t().find("Watch Video"), nullptr);
    b->Hp = 0;
    a.t().steps(1);
    EXPECT_EQ(a.t().find("Watch Video"), nullptr) << "the one revive is spent";
    EXPECT_NE(a.t().find("Replay Survival"), nullptr);
    // A second defeat must not push the count below zero.
    EXPECT_EQ(course->NumberReset, 0);
}

TEST(Survival, ReplayTapReloadsAndAsksForTheInterstitial) {
    FighterArena a(survival() + R"(,
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera", "orthographicSize": 5 } ] })");
    a.gameManager();
    a.load();
    auto* b = a.t().component<game::barre>("Barre");
    b->Hp = 0;
    a.t().steps(2);
    const size_t loads = a.t().rt().sceneLoads().size();
    b->finPartie({5000, 5000});  // on nothing: ignored
    a.t().steps(1);
    EXPECT_EQ(a.t().rt().sceneLoads().size(), loads);
    engine::Camera* cam = engine::Camera::main(a.t().rt());
    ASSERT_NE(cam, nullptr);
    // The buttons have no position in the scene, so they lie at the world origin. Only the replay
    // button is active, which makes the tap land on it and not on the video button. The tap is
    // given in screen pixels, hence the conversion through the camera.
    b->finPartie(cam->worldToScreen({0, 0, 0}).xy());
    // The tap only asks for the reload, which shows up in the load list after a step.
    a.t().steps(1);
    EXPECT_EQ(a.t().rt().sceneLoads().size(), loads + 1);
    bool asked = false;
    for (const auto& call : a.t().host().calls()) {
        if (call.method == "showAd" && call.args.size() == 2) asked = true;
    }
    EXPECT_TRUE(asked);
}

}  // namespace

namespace {

// The real fight scene with health bars on and both fighters played by the computer: the
// round ends with exactly one winner counted.
TEST(barre, DemoFightWithHealthBarsEndsWithOneResult) {
    testing_support::TestRuntime t(
        {.assetRoot = {}, .physics = true, .presentation = false, .seed = 5});
    t.rt().platform().setFlag("demo");
    engine::GameObject* g = t.rt().createObject("GameManager");
    auto* gm = g->addComponent<game::GameManager>();
    // Set before the duel loads, and the manager is kept across loads, because the bars appear
    // only if the option is on when the scene starts.
    gm->HealthBar = true;
    t.rt().dontDestroyOnLoad(g);
    t.load("duel");
    auto bars = t.rt().findObjectsOfType<game::barre>();
    ASSERT_EQ(bars.size(), 2u) << "both bars shown with health bars on";
    int steps = 0;
    // The limit keeps a fight that nobody wins from looping forever; the sum is then still 0 and
    // the assertion after the loop fails. The counters are read every 10 steps, so the loop stops
    // soon after a win, long before a bar's 198-step reload could replace the objects in bars.
    while (steps < 6000 && gm->GaucheVictory + gm->DroiteVictory == 0) {
        t.steps(10);
        steps += 10;
    }
    ASSERT_EQ(gm->GaucheVictory + gm->DroiteVictory, 1) << "after " << steps << " steps";
    // The round ended by a head hit or by a bar: either way the scene holds one result, and a
    // bar that ran out shows a zero-width bar.
    for (game::barre* b : bars) {
        // A head hit can end the round with health left in both bars, so the width is checked only
        // on a bar that stopped.
        if (b->STOP) {
            EXPECT_FLOAT_EQ(b->transform().localScale().x, 0);
        }
    }
    std::cout << "round over after " << steps << " steps; bars " << bars[0]->Hp << " "
              << bars[1]->Hp << "\n";
}

}  // namespace
