/*
 * Checks how a round ends: which contacts score and for whom, what changes on screen, what is
 * counted and when the next round loads. The tests call the zones' collision, trigger and tap
 * handlers directly and step the runtime where time matters. Three endgame zones sit in the small
 * scene, one on each head and one on EndMessage, and they share the message sprite and the
 * GameManager counters. Those counters carry over a scene load, so a test that loads a second
 * round sets them or allows for earlier wins. The last test repeats one case in the real fight
 * scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/DesktopHost.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/combat/sticks/RightJoystick.h"
#include "game/match/roundend/endgame.h"
#include "game/match/settings/GameManager.h"
#include "game/services/ads/MyAdSDKManger.h"
#include "game/weapons/melee/Boot.h"
#include "tests/game/match/arena/GameBeginFixture.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using game::endgame;
using game::GameManager;
using testing_support::TempAssets;
using testing_support::TestRuntime;
using Side = game::endgame::Side;

namespace {

// A small fight scene: the two heads carry their zones (Blue in a blue-grey, Red in orange),
// the prompt and its answers, the sticks, the end tile with the restart button three parents
// up, a bridge object and a few touching parts parked away from everything.
const char* kScene = R"J({ "scene": "round", "objects": [
  { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
  { "name": "MyAdSDKManger", "components": [ { "type": "MyAdSDKManger" } ] },
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
  { "name": "EndMessage", "components": [
      { "type": "SpriteRenderer", "enabled": false, "sprite": "circle" }, { "type": "endgame" },
      { "type": "RoundResult", "Words": "EndMessage/Mots", "ScoreGauche": "ScoreGauche",
        "ScoreDroite": "ScoreDroite" } ],
    "children": [ { "name": "Mots", "components": [ { "type": "TextMesh", "enabled": false } ] } ] },
  { "name": "ScoreGauche", "components": [ { "type": "TextMesh", "text": "0" } ] },
  { "name": "ScoreDroite", "components": [ { "type": "TextMesh", "text": "0" } ] },
  { "name": "Rate", "components": [ { "type": "SpriteRenderer", "sprite": "circle" } ], "children": [
      { "name": "Yes", "layer": 5, "position": [-2, 0],
        "components": [ { "type": "BoxCollider2D", "isTrigger": true, "size": [1, 1] } ] },
      { "name": "No", "layer": 5, "position": [2, 0],
        "components": [ { "type": "BoxCollider2D", "isTrigger": true, "size": [1, 1] } ] } ] },
  { "name": "Left Joystick" },
  { "name": "Right Joystick" },
  { "name": "Canvas", "children": [
      { "name": "Fin", "children": [ { "name": "Cadre", "children": [
          { "name": "EndTile", "components": [ { "type": "Image", "enabled": false } ] } ] } ] },
      { "name": "RestartBtn", "active": false, "components": [ { "type": "Button" } ] } ] },
  { "name": "Perso", "children": [
      { "name": "Tete", "layer": 8, "position": [-3, 40], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "CircleCollider2D", "radius": 0.4 },
          { "type": "SpriteRenderer", "sprite": "circle", "color": [0.3, 0.4, 0.9, 0.5] },
          { "type": "endgame", "Bomb": true } ] },
      { "name": "Piece bleue", "layer": 20, "position": [0, 80] } ] },
  { "name": "Perso 2", "children": [
      { "name": "Tete (3)", "layer": 11, "position": [3, 40], "components": [
          { "type": "Rigidbody2D", "gravityScale": 0 }, { "type": "CircleCollider2D", "radius": 0.4 },
          { "type": "SpriteRenderer", "sprite": "circle", "color": [1, 0.5, 0.1, 0.25] },
          { "type": "endgame", "Bomb": true } ] },
      { "name": "Piece rouge", "layer": 20, "position": [0, 80] } ] },
  { "name": "Toucheur", "position": [0, 120], "components": [ { "type": "BoxCollider2D" } ] },
  { "name": "Botte", "position": [0, 140], "components": [ { "type": "BoxCollider2D" }, { "type": "Boot" } ] }
] })J";

// The sprite and the scene have to be written before the load that reads them. A test that needs
// another fresh round loads "round" again on the same runtime, which keeps the settings and the
// counters.
class Round : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write("sprites/circle.json",
                     R"({ "size": [1, 1], "shapes": [ { "type": "circle" } ] })");
        assets.writeScene("round", kScene);
        t.load("round");
        t.frame();
    }

    // Dereferences the lookup without a check, so a head name that is not in the scene crashes the
    // test instead of failing an expectation.
    endgame& zone(const char* head) { return *t.component<endgame>(head); }
    GameManager& gm() { return *GameManager::instance; }
    engine::SpriteRenderer& message() { return *t.component<engine::SpriteRenderer>("EndMessage"); }
    engine::GameObject& obj(const char* name) { return *t.rt().find(name); }

    // A collision of `other` (its collider) with a head's zone.
    void touch(const char* head, engine::GameObject& other) {
        // Only the collider and the object are filled in. The handler is called by hand, so no
        // physics step is needed, positions do not matter and a disabled collider does not stop
        // the call.
        engine::Collision2D c;
        c.collider = other.getComponent<engine::Collider2D>();
        c.gameObject = &other;
        zone(head).onCollisionEnter(c);
    }
    int interstitials() const {
        // Adds 1 for a showAd call whose second argument is the text "intervalgameover" and 0 for
        // anything else, such as a "bannergame" request. The size and type checks come first, so a
        // call with another shape is skipped rather than read out of range.
        int n = 0;
        for (auto& c : t_host().calls()) {
            n += c.method == "showAd" && c.args.size() == 2 && c.args[1].isText() &&
                 c.args[1].asText() == "intervalgameover";
        }
        return n;
    }
    // The cast drops the const that a const method puts on t, which lets interstitials stay const.
    // The host goes back out as a const reference.
    const engine::DesktopHost& t_host() const { return const_cast<TestRuntime&>(t).host(); }
    // Loads made through t.load are counted too, so the tests take a snapshot after the hit and
    // compare with that, not with a fixed number.
    size_t loads() { return t.rt().sceneLoads().size(); }

    // Must stay declared before t: members are built in this order, and t takes its asset root
    // from assets.
    TempAssets assets;
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 4}};
};

// Layers 9 and 18 score for Blue, 12 and 19 for Red, and 8, 10 and 11 for nobody. The name "Slice
// Teleportation" overrides the layer: on 9 it gives None where "Lame" gives Blue. In the two boot
// rows the flag and the layer point to the same side, 18 with false for Blue and 12 with true for
// Red.
TEST_F(Round, EachSidesWeaponsAndBootsScoreAndNothingElseDoes) {
    struct Case {
        const char* head;
        const char* name;
        int layer;
        bool boot, redBoot;
        Side winner;
    } cases[] = {
        {"Tete (3)", "Lame", 9, false, false, Side::Blue},
        {"Tete (3)", "Attaque", 18, false, false, Side::Blue},
        {"Tete", "Lame", 12, false, false, Side::Red},
        {"Tete", "Attaque", 19, false, false, Side::Red},
        {"Tete (3)", "Slice Teleportation", 9, false, false, Side::None},
        {"Tete (3)", "Slice Teleportation", 11, false, false, Side::None},
        {"Tete", "Slice Teleportation", 12, false, false, Side::None},
        {"Tete (3)", "Bras", 8, false, false, Side::None},
        {"Tete", "Bras", 11, false, false, Side::None},
        {"Tete", "Sol", 10, false, false, Side::None},
        {"Tete (3)", "Botte", 18, true, false, Side::Blue},
        {"Tete", "Botte", 12, true, true, Side::Red},
    };
    for (const Case& c : cases) {
        engine::GameObject& other = obj(c.boot ? "Botte" : "Toucheur");
        other.name = c.name;
        other.setLayer(c.layer);
        // The Botte object is the one in this scene that carries a Boot, so the component is read
        // only for the boot rows.
        if (c.boot) other.getComponent<game::Boot>()->PlayerOneOrTwo = c.redBoot;
        EXPECT_EQ(endgame::hitSide(other), c.winner) << c.name << " on layer " << c.layer;
        // The next row finds the object by its scene name, so the name has to be put back. The
        // layer can stay, because each row sets its own before the check.
        other.name = c.boot ? "Botte" : "Toucheur";
    }

    // A Slice Teleportation pass through a head leaves the round going.
    engine::GameObject& slice = obj("Toucheur");
    slice.name = "Slice Teleportation";
    slice.setLayer(11);
    touch("Tete (3)", slice);
    // Covers what a scoring hit would change: the zone's own STOP, the shared message and the
    // round counter.
    EXPECT_FALSE(zone("Tete (3)").STOP);
    EXPECT_FALSE(message().enabled());
    EXPECT_EQ(gm().nombreParty, 0);
}

// Layer 12 on Blue's head is a Red win. The checks then follow that one hit through the zone, the
// message, the counters and both heads.
TEST_F(Round, AHeadHitEndsTheRoundOnceInTheWinnersHeadColour) {
    engine::GameObject& blade = obj("Toucheur");
    blade.setLayer(12);
    touch("Tete", blade);

    EXPECT_TRUE(zone("Tete").STOP);
    EXPECT_EQ(zone("Tete").timeToReset, 200);
    ASSERT_TRUE(message().enabled());
    // Red's head has an alpha of 0.25 in the scene, so the colour is copied from the head but the
    // alpha is raised to 1.
    EXPECT_EQ(message().color, (engine::Color{1, 0.5f, 0.1f, 1})) << "Red's head colour, opaque";
    EXPECT_EQ(gm().nombreParty, 1);
    EXPECT_EQ(gm().DroiteVictory, 1);
    EXPECT_EQ(gm().GaucheVictory, 0);
    // The message also says who won, and the counters show the win at once.
    auto* words = t.rt().find("EndMessage")->findChild("Mots")->getComponent<engine::TextMesh>();
    EXPECT_TRUE(words->enabled());
    // The text says that the red side wins.
    EXPECT_EQ(words->text, "红方获胜");
    EXPECT_EQ(t.component<engine::TextMesh>("ScoreDroite")->text, "1");
    EXPECT_EQ(t.component<engine::TextMesh>("ScoreGauche")->text, "0");
    // Only "Tete" was hit, yet both heads must be frozen and stop colliding, so the hit has to
    // reach the other fighter as well.
    for (const char* head : {"Tete", "Tete (3)"}) {
        EXPECT_EQ(t.component<engine::Rigidbody2D>(head)->constraints(),
                  engine::RigidbodyConstraints2D::FreezeAll)
            << head;
        EXPECT_FALSE(t.component<engine::CircleCollider2D>(head)->enabled())
            << "every zone stops listening: " << head;
    }

    // Later contacts, on either zone, change nothing.
    blade.setLayer(9);
    // Layer 9 would score for Blue in a running round. The calls go past the disabled colliders,
    // so the handlers themselves must refuse a contact once the round is over.
    touch("Tete", blade);
    touch("Tete (3)", blade);
    EXPECT_EQ(gm().nombreParty, 1);
    EXPECT_EQ(gm().GaucheVictory, 0);
    EXPECT_EQ(message().color, (engine::Color{1, 0.5f, 0.1f, 1}));
}

// The prompt goes away when three things hold together: Blue wins, hasRated is 0 and the count
// including this win is at least 7. The rows break one condition at a time, and the last shows
// that 31 rounds do not make up for a Red win.
TEST_F(Round, ABlueWinFromTheSeventhRoundOnPutsTheUnansweredPromptAway) {
    struct Case {
        int roundsBefore;
        int rated;
        int layer;  // 9 Blue scores, 12 Red scores
        bool promptAway;
    } cases[] = {
        {6, 0, 9, true},    // the win brings the count to 7
        {5, 0, 9, false},   // 6 is not enough
        {6, 1, 9, false},   // already answered
        {6, 0, 12, false},  // a Red win never does
        {30, 0, 12, false},
    };
    for (const Case& c : cases) {
        // Each row needs a new round, since a finished one ignores further hits.
        t.load("round");
        t.frame();
        t.settings().setInt("hasRated", c.rated);
        // Overwrites what the previous row left, because the counter survives the load.
        gm().nombreParty = c.roundsBefore;
        // Both sticks are looked up while still active, since a lookup by name does not return an
        // inactive object. The references stay good after the sticks are hidden.
        engine::GameObject& left = obj("Left Joystick");
        engine::GameObject& right = obj("Right Joystick");
        left.setActive(false);
        right.setActive(false);
        engine::GameObject& blade = obj("Toucheur");
        blade.setLayer(c.layer);
        // The weapon has to meet the opposing head: layer 9 goes to Red's "Tete (3)", layer 12 to
        // Blue's "Tete".
        touch(c.layer == 9 ? "Tete (3)" : "Tete", blade);
        EXPECT_EQ(gm().nombreParty, c.roundsBefore + 1);
        auto* yes = t.component<engine::BoxCollider2D>("Yes");
        ASSERT_NE(yes, nullptr);
        // Putting the prompt away switches off its two colliders and its sprite. The objects stay
        // in the scene, which is why they can still be found here.
        EXPECT_EQ(!yes->enabled(), c.promptAway) << c.roundsBefore << " rounds, rated " << c.rated;
        EXPECT_EQ(!t.component<engine::BoxCollider2D>("No")->enabled(), c.promptAway);
        EXPECT_EQ(!t.component<engine::SpriteRenderer>("Rate")->enabled(), c.promptAway);
        // The sticks were hidden above, so finding them active means that putting the prompt away
        // brought them back. In the other rows they must stay hidden.
        EXPECT_EQ(left.activeSelf(), c.promptAway);
        EXPECT_EQ(right.activeSelf(), c.promptAway);
    }
}

TEST_F(Round, AnExplosionTouchingAFightersPartGivesTheRoundToTheOtherSide) {
    // The zone on Blue's head meets an untouchable Blue part: Red wins, in Red's colour.
    zone("Tete").onTriggerEnter(*obj("Piece bleue").addComponent<engine::BoxCollider2D>());
    // The touched piece hangs under "Perso", Blue's fighter, so the win is counted in
    // DroiteVictory and shown in Red's colour.
    EXPECT_TRUE(t.logged("bomb coll"));
    EXPECT_EQ(gm().DroiteVictory, 1);
    EXPECT_EQ(message().color, (engine::Color{1, 0.5f, 0.1f, 1}));

    // A zone without Bomb ignores explosions; a part of "Perso 2" gives the round to Blue, and
    // from the twentieth round an unanswered prompt goes away.
    t.load("round");
    t.frame();
    zone("Tete (3)").Bomb = false;
    auto* rouge = obj("Piece rouge").addComponent<engine::BoxCollider2D>();
    zone("Tete (3)").onTriggerEnter(*rouge);
    EXPECT_EQ(gm().nombreParty, 1) << "the counters carry over the reload; no new round end";
    zone("Tete (3)").Bomb = true;
    // This win makes it the twentieth round, 19 + 1, enough for an explosion to put the prompt
    // away. A weapon hit does so from the seventh.
    gm().nombreParty = 19;
    zone("Tete (3)").onTriggerEnter(*rouge);
    // The second win is Blue's. DroiteVictory still holds the 1 from the first half of the test,
    // carried over the reload.
    EXPECT_EQ(gm().GaucheVictory, 1);
    EXPECT_EQ(gm().DroiteVictory, 1);
    EXPECT_EQ(message().color, (engine::Color{0.3f, 0.4f, 0.9f, 1}));
    EXPECT_FALSE(t.component<engine::BoxCollider2D>("Yes")->enabled());
}

TEST_F(Round, TheNextRoundLoadsAbout3Point1SecondsLaterWithOneInterstitial) {
    engine::GameObject& blade = obj("Toucheur");
    blade.setLayer(9);
    touch("Tete (3)", blade);
    // Taken after the hit, so any load counted from here on comes from the round end.
    const size_t before = loads();
    t.steps(1);
    EXPECT_EQ(interstitials(), 1) << "three zones see the message, one asks";
    // 3 s of waiting, then the first check of the pause flag 0.1 s later: 155 steps of 0.02 s.
    // Nothing holds the game, so the restart button is never offered: it would only flash.
    for (int i = 0; i < 153; ++i) {
        // With the step above this makes 154 steps, or 3.08 s, one short of the expected 155. The
        // button and the end tile are checked after each step, so even a short flash would fail.
        t.steps(1);
        ASSERT_EQ(t.rt().find("RestartBtn"), nullptr) << "step " << i;
        ASSERT_FALSE(t.component<engine::Image>("EndTile")->enabled()) << "step " << i;
    }
    EXPECT_EQ(loads(), before);
    // Steps 155 to 157 cover the expected load with two to spare, and the count must rise by
    // exactly one although three zones saw the message.
    t.steps(3);
    ASSERT_EQ(loads(), before + 1);
    EXPECT_EQ(t.rt().sceneLoads().back().scene, "round");
    EXPECT_FALSE(message().enabled()) << "a fresh round";
    EXPECT_EQ(interstitials(), 1);
}

// Runs the same held round twice, released once by the host's call and once by the button. Both
// ways must clear pauseGame and lead to a single load.
TEST_F(Round, TheNativePauseHoldsTheReloadUntilItResumesOrRestartIsPressed) {
    for (bool byButton : {false, true}) {
        t.load("round");
        t.frame();
        game::MyAdSDKManger* bridge = game::MyAdSDKManger::instance();
        ASSERT_NE(bridge, nullptr);
        // Set in both passes, because the first pass ends with the flag cleared. It has to be up
        // before the 3 s are over, or the round would reload unheld.
        bridge->PauseGameOnEnd("");
        engine::GameObject& blade = obj("Toucheur");
        blade.setLayer(12);
        touch("Tete", blade);
        const size_t before = loads();
        // 149 steps are 2.98 s, just short of the 3 s. The two that follow bring it to 3.02 s,
        // when the button and the end tile must show.
        t.steps(149);
        EXPECT_EQ(t.rt().find("RestartBtn"), nullptr) << "not before the 3 s";
        t.steps(2);
        EXPECT_NE(t.rt().find("RestartBtn"), nullptr) << "offered as soon as it can be used";
        EXPECT_TRUE(t.component<engine::Image>("EndTile")->enabled());
        // 149 + 2 + 449 makes 600 steps, or 12 s, almost four times the wait of an unheld round.
        t.steps(449);
        EXPECT_EQ(loads(), before) << "held for 12 s";
        if (byButton) {
            ASSERT_NE(t.rt().find("RestartBtn"), nullptr);
            // Invoking onClick runs the button's handlers without going through a tap.
            obj("RestartBtn").getComponent<engine::Button>()->onClick.invoke();
        } else {
            bridge->StartGameOnEnd("ad closed");
        }
        EXPECT_FALSE(bridge->pauseGame);
        // Seven steps are 0.14 s, a little more than the 0.1 s between the end of the wait and the
        // first look at the flag.
        t.steps(7);
        EXPECT_EQ(loads(), before + 1) << (byButton ? "RestartBtn" : "StartGameOnEnd");
    }
}

TEST_F(Round, ARoundEndedByAnEmptyBarRestartsThroughTheZonesToo) {
    // A health bar shows the message itself and switches the zones off.
    for (const char* head : {"Tete", "Tete (3)"}) {
        t.component<engine::CircleCollider2D>(head)->setEnabled(false);
    }
    message().setEnabled(true);
    const size_t before = loads();
    // Nothing touches a head here. The zones have only the visible message to go by, and one step
    // is enough for both to set isRestart and for a single ad request.
    t.steps(1);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(zone("Tete").isRestart);
    EXPECT_TRUE(zone("Tete (3)").isRestart);
    // 161 steps in all, or 3.22 s, just past the 3.1 s that a round ended by a hit needs.
    t.steps(160);
    EXPECT_EQ(loads(), before + 1);
}

// promptTouch gets screen positions directly, so no pointer input passes through the runtime. Both
// answers store hasRated as 1, and only Yes also calls the platform.
TEST_F(Round, TapsOnThePromptStoreTheAnswerOnlyDuringTheRoundEndPause) {
    engine::Camera* cam = engine::Camera::main(t.rt());
    ASSERT_NE(cam, nullptr);
    auto screenOf = [&](const char* name) {
        // Looks the camera up on each call, because the test reloads the scene and cam belongs to
        // the first one.
        return engine::Camera::main(t.rt())->worldToScreen(obj(name).transform().position()).xy();
    };
    endgame& z = zone("Tete");
    // The answers' colliders are 1 wide and 1 high around (-2, 0) and (2, 0), so a tap at (0, -3)
    // misses both.
    z.promptTouch(cam->worldToScreen({0, -3, 0}).xy());  // no collider there: nothing
    EXPECT_EQ(t.settings().getInt("hasRated", 0), 0);

    z.promptTouch(screenOf("No"));
    EXPECT_EQ(t.settings().getInt("hasRated", 0), 1);
    EXPECT_FALSE(t.component<engine::BoxCollider2D>("No")->enabled()) << "the prompt goes away";
    EXPECT_TRUE(t.rt().platform().calls().empty());

    t.load("round");
    t.frame();
    // The first half stored an answer and settings outlive the load, so without this reset the
    // check below would pass even if the Yes tap did nothing.
    t.settings().setInt("hasRated", 0);
    // The zone is fetched again, since z refers to the one from the scene before the reload.
    zone("Tete").promptTouch(screenOf("Yes"));
    EXPECT_EQ(t.settings().getInt("hasRated", 0), 1);
    ASSERT_EQ(t.rt().platform().calls().size(), 1u);
    EXPECT_EQ(t.rt().platform().calls()[0].args.at(0), zone("Tete").StorePage);
}

}  // namespace

// The real fight scene: in a one-player match the arena set-up hides the stick that no human
// uses while the scene wakes, before any zone looks the sticks up. A Blue win that puts the
// prompt away must still bring both sticks back, whichever one was hidden.
TEST(RoundInTheFight, PuttingThePromptAwayBringsBackTheStickTheArenaHid) {
    for (bool leftHanded : {false, true}) {
        gamebegin_fixture::Fight f;
        // The choices go in before the load, because the arena set-up reads them while the scene
        // wakes. With 6 rounds already played, the Blue win below is the seventh and meets the
        // prompt's limit.
        f.gm->OnePlayer = true;
        f.gm->LeftUser = leftHanded;
        f.gm->nombreParty = 6;
        f.load();
        f.t->steps(1);
        // The argument true includes inactive objects. One of the two sticks is hidden by now and
        // would otherwise not be found.
        auto* leftStick = f.t->rt().findObjectOfType<game::LeftJoystick>(true);
        auto* rightStick = f.t->rt().findObjectOfType<game::RightJoystick>(true);
        ASSERT_TRUE(leftStick && rightStick);
        engine::GameObject* left = &leftStick->gameObject();
        engine::GameObject* right = &rightStick->gameObject();
        // Makes sure that one stick really is hidden before the hit. If both were active, the
        // final checks would pass without proving anything.
        ASSERT_EQ(left->activeSelf(), leftHanded) << "the arena set-up hid the unused stick";
        ASSERT_EQ(right->activeSelf(), !leftHanded);

        // A Blue weapon part touches the Red head.
        engine::GameObject* blade = f.t->rt().createObject("Lame");
        blade->setLayer(endgame::kBlueWeapon);
        blade->addComponent<engine::BoxCollider2D>();
        engine::Collision2D c;
        c.collider = blade->getComponent<engine::Collider2D>();
        c.gameObject = blade;
        f.t->component<endgame>("Tete (3)")->onCollisionEnter(c);

        EXPECT_EQ(f.gm->GaucheVictory, 1);
        EXPECT_TRUE(left->activeSelf()) << (leftHanded ? "left-handed" : "right-handed");
        EXPECT_TRUE(right->activeSelf()) << (leftHanded ? "left-handed" : "right-handed");
    }
}
