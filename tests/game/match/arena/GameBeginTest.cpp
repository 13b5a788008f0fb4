#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/arena/Articulation.h"
#include "game/match/arena/GameBegin.h"
#include "tests/game/match/arena/GameBeginFixture.h"
#include "tests/support/TempAssets.h"

using engine::Color;
using engine::GameObject;
using game::GameBegin;
using gamebegin_fixture::Fight;
using testing_support::TempAssets;

namespace {

void expectColor(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4) << what;
}

Color c255(float r, float g, float b) {
    return Color::rgb255(r, g, b);
}

}  // namespace

TEST(GameBeginDraw, RandomArenasFollowTheHealthBarRule) {
    struct Case {
        bool healthBar;
        int forbidden;  // the arena this mode never builds, besides 21
        int onlyHere;   // the arena only this mode builds
    };
    for (Case c : {Case{true, 31, 22}, Case{false, 22, 31}}) {
        engine::Random r(7);
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) seen.insert(GameBegin::drawArena(r, 0, c.healthBar));
        EXPECT_FALSE(seen.count(21)) << "health bars " << c.healthBar;
        EXPECT_FALSE(seen.count(c.forbidden)) << "health bars " << c.healthBar;
        EXPECT_TRUE(seen.count(c.onlyHere)) << "health bars " << c.healthBar;
        // Every other arena comes up, and nothing outside the table.
        EXPECT_EQ(seen.size(), 30u) << "health bars " << c.healthBar;
        EXPECT_EQ(*seen.begin(), 0);
    }
}

TEST(GameBeginDraw, EveryDrawWithoutHealthBarsIsLoggedAndSurvivalCanDrawTheCourse) {
    engine::Log::clear();
    engine::Random r(3);
    int v = GameBegin::drawArena(r, 0, false);
    EXPECT_NE(v, 21);
    int logged = 0;
    for (auto& l : engine::Log::lines()) logged += l.text == "Random Sans HP";
    EXPECT_GE(logged, 1);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(GameBegin::drawArena(r, -1, true));
    EXPECT_TRUE(seen.count(-1)) << "a survival draw from -1 includes the course";
}

TEST(GameBeginDraw, BoundsThatCouldNeverEndArePulledBackAndReported) {
    engine::Log::clear();
    engine::Random r(5);
    // From 31 with health bars the draw would have no value at all; from 21 without them
    // only forbidden ones.
    for (bool hp : {true, false}) {
        int v = GameBegin::drawArena(r, 31, hp);
        EXPECT_LE(v, 31);
        EXPECT_GE(v, 20);
        EXPECT_NE(v, 21);
    }
    bool reported = false;
    for (auto& l : engine::Log::lines())
        reported = reported || l.text.find("minMap 31") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST(GameBeginDraw, MasksMoveFromTheBlueSideToTheRedSide) {
    struct Case {
        int in, out;
    };
    const int b = 1;
    for (Case c : {Case{b << 8, b << 11}, Case{b << 9, b << 12}, Case{b << 18, b << 19},
                   Case{(b << 8) | (b << 9) | (b << 18) | (b << 10),
                        (b << 11) | (b << 12) | (b << 19) | (b << 10)},
                   Case{b << 11, b << 11}, Case{(b << 8) | (b << 11), b << 11}, Case{0, 0}}) {
        EXPECT_EQ(GameBegin::retargetMask(c.in), c.out) << std::hex << c.in;
    }
}

// Every value of the table builds its own template with its sky and its extras, and that arena
// holds a fight.
TEST(GameBeginArena, EachValueBuildsItsTemplateWithItsSky) {
    struct Row {
        int value;
        const char* tmpl;
        Color start, end;
        bool clouds, sun;
    };
    const Color blue = c255(60, 60, 250), haze = c255(200, 200, 210);
    const Row rows[] = {
        {0, "Map1", c255(41, 34, 34), c255(200, 150, 150), false, false},
        {1, "Map2", blue, c255(150, 150, 160), true, true},
        {2, "Map3", blue, haze, true, true},
        {3, "Map4", c255(50, 140, 50), c255(100, 100, 100), false, false},
        {4, "Map5", blue, haze, true, true},
        {5, "Map16", {0.7f, 0.7f, 0.7f, 1}, {0.4f, 0.4f, 0.8f, 1}, false, false},
        {6, "Map7", blue, haze, true, true},
        {7, "Map8", {0, 0.4f, 0, 1}, {0.8f, 0.8f, 0.8f, 1}, true, true},
        {8, "Map9", c255(17, 50, 210), c255(200, 100, 210), false, false},
        {9, "Map10", blue, haze, true, true},
        {10, "Map11", c255(50, 140, 50), c255(100, 100, 100), false, false},
        {11, "Map12", c255(76, 16, 70), c255(255, 80, 100), false, false},
        {12, "Map13", c255(50, 140, 50), {0.7f, 0.2f, 0.5f, 1}, false, false},
        {13, "Map17", {0.8f, 0.1f, 0.3f, 1}, c255(50, 190, 50), false, false},
        {14, "Map15", {0.6f, 0.6f, 0.6f, 1}, {0.7f, 0.7f, 0.7f, 1}, false, false},
        {15, "Map6", {0, 0, 0.3f, 1}, {0.8f, 0.9f, 1, 1}, true, true},
        {16, "Map14", {0, 0.4f, 0, 1}, {0.8f, 0.8f, 0.8f, 1}, false, false},
        {17, "Map18", c255(60, 30, 50), c255(150, 100, 100), false, false},
        {18, "Map19", c255(70, 70, 170), c255(200, 150, 190), false, false},
        {19, "Map20", c255(41, 34, 34), c255(200, 150, 150), false, false},
        {20, "Map21", c255(100, 100, 100), c255(200, 150, 150), false, false},
        {22, "Map22", blue, c255(0, 156, 85), false, false},
        {23, "Map23", {0.3f, 0.2f, 0.6f, 1}, {0, 0.63f, 0.58f, 1}, true, true},
        {24, "Map24", {0.3f, 0.2f, 0.8f, 1}, {0.8f, 0.8f, 0.8f, 1}, false, false},
        {25, "Map25", {0.7f, 0.2f, 0.9f, 1}, {0, 0.7f, 0.8f, 1}, false, false},
        {26, "Map26", {0.3f, 0.4f, 1, 1}, {0.3f, 0.7f, 0.2f, 1}, false, false},
        {27, "Map27", blue, haze, true, false},
        {28, "Map28", {0.2f, 0.4f, 0.9f, 1}, {0.6f, 0.7f, 0.9f, 1}, false, false},
        {29, "Map29", c255(60, 30, 50), c255(150, 100, 100), false, false},
        {30, "Map31", c255(41, 34, 34), c255(200, 150, 150), false, false},
        {31, "Map30", blue, haze, false, false},
    };
    Fight f;  // one match, its scene reloaded for each arena as a round restart does
    for (const Row& r : rows) {
        f.gm->map = r.value;
        f.gm->HealthBar = r.value == 22;  // the menu forces bars on for 22
        f.load();
        const std::string what = "map " + std::to_string(r.value);
        EXPECT_EQ(f.begin().RandomMap, r.value) << what;
        GameObject* root = f.arenaRoot();
        ASSERT_NE(root, nullptr) << what;
        EXPECT_EQ(root->templateName(), r.tmpl) << what;
        auto* sky = f.find("Fond")->getComponent<engine::LineRenderer>();
        expectColor(sky->startColor, r.start, what + " start");
        expectColor(sky->endColor, r.end, what + " end");
        EXPECT_EQ(f.begin().NuageSystem->activeSelf(), r.clouds) << what;
        EXPECT_EQ(f.begin().Soleil->activeSelf(), r.sun) << what;
        const bool open = r.value == 28 || r.value == 29;
        for (auto& b : f.begin().LimiteDeLaMap) EXPECT_EQ(b->activeSelf(), !open) << what;
        gamebegin_fixture::expectArenaHoldsTheFight(f, r.value, what);
    }
}

TEST(GameBeginArena, ValueFiveBuildsMap16UnderItsGreyToLavenderSky) {
    Fight f;
    f.gm->map = 5;
    f.load();
    ASSERT_NE(f.arenaRoot(), nullptr);
    EXPECT_EQ(f.arenaRoot()->templateName(), "Map16");
    EXPECT_NE(f.find("Map16"), nullptr);
    auto* sky = f.find("Fond")->getComponent<engine::LineRenderer>();
    expectColor(sky->startColor, {0.7f, 0.7f, 0.7f, 1}, "start");
    expectColor(sky->endColor, {0.4f, 0.4f, 0.8f, 1}, "end");
}

TEST(GameBeginArena, ExtrasMoveTheSunTheHighHallCeilingAndTheTowerSky) {
    {  // The sun moves by at most 5 each way where the table says so, and only there.
        for (int value : {1, 2}) {
            Fight f(Fight::options(11));
            f.gm->map = value;
            f.load();
            engine::Vec3 p = f.begin().Soleil->transform().position();
            engine::Vec3 home{14, 8, 45};
            if (value == 1) {
                EXPECT_EQ(p, home);
            } else {
                EXPECT_FALSE(p == home);
                EXPECT_LE(std::fabs(p.x - home.x), 5.0f);
                EXPECT_LE(std::fabs(p.y - home.y), 5.0f);
                EXPECT_EQ(p.z, home.z);
            }
        }
    }
    {  // Value 16 (the high hall) lifts the ceiling by 5 before the arena is built.
        Fight f;
        f.gm->map = 16;
        f.load();
        EXPECT_FLOAT_EQ(f.find("Limites/Plafond")->transform().position().y, 22.5f);
    }
    {  // The tower's sky is rescaled and moved.
        Fight f;
        f.gm->map = 28;
        f.load();
        engine::Transform& bg = f.find("Fond")->transform();
        EXPECT_EQ(bg.localScale(), (engine::Vec3{50, 548, 1}));
        EXPECT_EQ(bg.position(), (engine::Vec3{11, 116, 27.9f}));
    }
}

TEST(GameBeginArena, RandomChoiceNeverBuilds21NorTheArenaTheBarModeForbids) {
    for (bool hp : {true, false}) {
        std::set<std::string> built;
        Fight f;
        f.gm->map = 21;
        f.gm->HealthBar = hp;
        for (int round = 0; round < 8; ++round) {
            f.load();  // every round restart draws again
            int v = f.begin().RandomMap;
            EXPECT_NE(v, 21);
            EXPECT_NE(v, hp ? 31 : 22);
            ASSERT_NE(f.arenaRoot(), nullptr) << v;
            built.insert(f.arenaRoot()->templateName());
        }
        EXPECT_GT(built.size(), 2u) << "the draw varies from round to round";
    }
}

TEST(GameBeginArena, AChoiceWithNoArenaIsReportedAndDrawnInstead) {
    engine::Log::clear();
    Fight f;
    f.gm->map = 40;
    f.load();
    EXPECT_NE(f.arenaRoot(), nullptr);
    EXPECT_NE(f.begin().RandomMap, 21);
    EXPECT_TRUE(f.t->logged("no arena for map 40"));
}

// A watched demo (and the balance lab) fights where the match settings say: the menu's default
// draws an arena each round, a chosen arena is kept.
TEST(GameBeginArena, TheDemoFightsInTheArenaTheSettingsName) {
    for (int map : {5, 21}) {
        SCOPED_TRACE(map);
        std::set<int> built;
        Fight f;
        f.t->rt().platform().setFlag("demo");
        f.gm->map = map;
        for (int round = 0; round < 5; ++round) {
            f.load();
            built.insert(f.begin().RandomMap);
            EXPECT_NE(f.arenaRoot(), nullptr);
        }
        if (map == 21) {
            EXPECT_GT(built.size(), 1u) << "a random arena each round";
        } else {
            EXPECT_EQ(built, std::set<int>{map});
        }
    }
}

TEST(GameBeginArena, CountersShowTheWinsAndBarsOnlyWithHealthBars) {
    for (bool hp : {false, true}) {
        Fight f;
        f.gm->map = 0;
        f.gm->HealthBar = hp;
        f.gm->GaucheVictory = 2;
        f.gm->DroiteVictory = 1;
        f.load();
        GameObject* left = f.find("ScoreGauche");
        GameObject* right = f.find("ScoreDroite");
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(left->getComponent<engine::Text>()->text, "2");
        EXPECT_EQ(right->getComponent<engine::Text>()->text, "1");
        EXPECT_EQ(f.find("BarreGauche") != nullptr, hp);
        EXPECT_EQ(f.find("BarreDroite") != nullptr, hp);
    }
}

TEST(GameBeginArena, OnePlayerSurvivalBuildsTheCourseAlone) {
    Fight f;
    f.gm->Survival = true;
    f.gm->OnePlayer = true;
    f.gm->map = 5;  // ignored in survival
    f.load();
    GameBegin& g = f.begin();
    EXPECT_EQ(g.RandomMap, -1);
    EXPECT_EQ(g.minMap, -1);
    ASSERT_NE(f.arenaRoot(), nullptr);
    EXPECT_EQ(f.arenaRoot()->templateName(), "SurvivalMap");
    auto* sky = f.find("Fond")->getComponent<engine::LineRenderer>();
    expectColor(sky->startColor, c255(85, 85, 85), "start");
    expectColor(sky->endColor, {1, 1, 1, 1}, "end");
    EXPECT_EQ(f.find("Fond")->transform().localScale(), (engine::Vec3{5, 420, 1}));
    for (auto& b : g.LimiteDeLaMap) EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(f.find("ScoreGauche"), nullptr) << "no round counters in survival";
}

// Set-up rules on a small scene of their own, so each one shows on exactly the objects it acts
// on (inactive ones included).
class GameBeginRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree's arena table, so each value means here what it means in the game.
        std::ifstream table(engine::defaultAssetRoot() / "data" / "arenas.json");
        assets.write("data/arenas.json", std::string(std::istreambuf_iterator<char>(table), {}));
        assets.writeTemplate("MapT", R"({ "template": "MapT", "object": { "name": "MapT" } })");
        assets.writeScene("fight", R"({ "scene": "fight", "objects": [
          { "name": "Perso", "children": [
              { "name": "Corps", "layer": 8, "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
                                                           { "type": "CircleCollider2D" } ] },
              { "name": "Joint", "components": [ { "type": "SpriteRenderer", "color": [0, 0, 0, 1] },
                                                 { "type": "Articulation" } ] },
              { "name": "Cache", "active": false, "children": [
                  { "name": "Joint", "components": [ { "type": "SpriteRenderer", "color": [0, 0, 0, 1] },
                                                     { "type": "Articulation" } ] } ] } ] },
          { "name": "Perso 2", "children": [
              { "name": "Corps d", "layer": 11, "components": [ { "type": "Rigidbody2D", "gravityScale": 0 },
                                                              { "type": "CircleCollider2D" } ] },
              { "name": "Arme", "layer": 12, "active": false, "components": [
                  { "type": "AreaEffector2D", "colliderMask": 262912 },
                  { "type": "PointEffector2D", "colliderMask": 768 } ] },
              { "name": "Special", "layer": 19 },
              { "name": "Joint", "components": [ { "type": "SpriteRenderer", "color": [0, 0, 0, 1] },
                                                 { "type": "Articulation" } ] } ] },
          { "name": "Ennemi", "layer": 10 },
          { "name": "Fond", "components": [ { "type": "LineRenderer" } ] },
          { "name": "Left Joystick", "children": [
              { "name": "Fond", "components": [ { "type": "RectTransform" }, { "type": "Image" } ],
                "children": [ { "name": "Manette", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] },
          { "name": "Right Joystick", "children": [
              { "name": "Fond", "components": [ { "type": "RectTransform" }, { "type": "Image" } ],
                "children": [ { "name": "Manette", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] },
          { "name": "GameBegin", "components": [ { "type": "GameBegin", "count": 5,
              "rbjoueur1": "Perso/Corps", "rbjoueur2": "Perso 2/Corps d",
              "SwordCharge": "Fond", "SurvivalMap": "MapT", "Map1": "MapT",
              "JoystickToErase": "Left Joystick", "JoystickDroiteToErase": "Right Joystick",
              "Joystick1Base": "Right Joystick/Fond", "JoystickMoove": "Right Joystick/Fond/Manette",
              "Player1": "Perso", "Player2": "Perso 2" } ] } ] })");
    }
    Fight start(const std::function<void(game::GameManager&)>& set) {
        Fight f({.assetRoot = assets.root()});
        f.gm->map = 0;
        set(*f.gm);
        f.load("fight");
        return f;
    }
    TempAssets assets;
};

TEST_F(GameBeginRules, JoysticksKeptAndTintedPerMode) {
    struct Case {
        bool onePlayer, leftUser;
        bool leftKept, rightKept, tinted;
    };
    const Color white{1, 1, 1, 1};
    for (Case c : {Case{true, false, false, true, true}, Case{true, true, true, false, false},
                   Case{false, false, true, true, false}, Case{false, true, true, true, false}}) {
        Fight f = start([&](game::GameManager& gm) {
            gm.OnePlayer = c.onePlayer;
            gm.LeftUser = c.leftUser;
        });
        const std::string what = std::string(c.onePlayer ? "one player" : "two players") +
                                 (c.leftUser ? ", left-handed" : "");
        EXPECT_EQ(f.find("Left Joystick") != nullptr, c.leftKept) << what;
        EXPECT_EQ(f.find("Right Joystick") != nullptr, c.rightKept) << what;
        GameBegin& g = f.begin();
        expectColor(g.Joystick1Base->color, c.tinted ? Color{0, 0, 1, 1} : white, what + " base");
        expectColor(g.JoystickMoove->color, c.tinted ? Color{0, 1, 1, 0.3f} : white,
                    what + " knob");
    }
}

TEST_F(GameBeginRules, TwoPlayerSurvivalPutsBothHumansOnTheBlueLayers) {
    Fight f = start([](game::GameManager& gm) {
        gm.Survival = true;
        gm.TwoPlayerSurvival = true;
    });
    GameBegin& g = f.begin();
    ASSERT_TRUE(g.TwoPLayer);
    EXPECT_EQ(g.TwoPLayer->name, "Perso 2");
    int left = 0;
    f.t->rt().forEachObject([&](GameObject& o) {
        if (o.layer() == 11 || o.layer() == 12 || o.layer() == 19) ++left;
    });
    EXPECT_EQ(left, 0);
    GameObject* arme = f.t->rt().find("Perso 2")->findChild("Arme");
    EXPECT_EQ(arme->layer(), 9);
    EXPECT_EQ(f.t->rt().find("Perso 2/Corps d")->layer(), 8);
    EXPECT_EQ(f.t->rt().find("Perso 2/Special")->layer(), 18);
    EXPECT_EQ(f.t->rt().find("Ennemi")->layer(), 10);
    // 8 + 9 + 18 became 11 + 12 + 19; the point effector's 8 + 9 became 11 + 12.
    EXPECT_EQ(arme->getComponent<engine::AreaEffector2D>()->colliderMask,
              (1 << 11) | (1 << 12) | (1 << 19));
    EXPECT_EQ(arme->getComponent<engine::PointEffector2D>()->colliderMask, (1 << 11) | (1 << 12));
    EXPECT_NE(f.find("Perso 2"), nullptr) << "the second human stays";
}

TEST_F(GameBeginRules, OnePlayerSurvivalHidesTheRedFighter) {
    Fight f = start([](game::GameManager& gm) { gm.Survival = true; });
    EXPECT_EQ(f.find("Perso 2"), nullptr);
    EXPECT_EQ(f.t->rt().find("Perso 2/Corps d"), nullptr);
    int red = 0;
    f.t->rt().forEachObject([&](GameObject& o) { red += o.layer() == 11; });
    EXPECT_EQ(red, 1) << "layers stay as they are with one human";
}

TEST_F(GameBeginRules, OutlinesTurnWhiteOnBlackBodiesAndGoWhenOff) {
    struct Case {
        bool outline;
        Color body;
        int joints;   // Blue joints left after the frame
        Color joint;  // their colour
    };
    const Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    for (Case c : {Case{true, black, 2, white}, Case{true, {0.2f, 0.4f, 1, 1}, 2, black},
                   Case{false, black, 0, black}}) {
        Fight f = start([&](game::GameManager& gm) {
            gm.Outline1 = c.outline;
            gm.skinColor = c.body;
            gm.Outline2 = true;
            gm.skinColor2 = {1, 1, 1, 1};
        });
        f.t->frame();  // removals happen at the end of the frame
        GameObject* blue = f.t->rt().find("Perso");
        int n = 0;
        for (auto* a : blue->getComponentsInChildren<game::Articulation>(true)) {
            ++n;
            expectColor(a->gameObject().getComponent<engine::SpriteRenderer>()->color, c.joint,
                        "blue joint");
        }
        EXPECT_EQ(n, c.joints);
        // Red's outlines follow Red's own choice: on, white body, left black.
        auto red = f.t->rt().find("Perso 2")->getComponentsInChildren<game::Articulation>(true);
        ASSERT_EQ(red.size(), 1u);
        expectColor(red[0]->gameObject().getComponent<engine::SpriteRenderer>()->color, black,
                    "red joint");
    }
}

TEST_F(GameBeginRules, FightersAreHeldUntilTheCountGoesFromTwoToOne) {
    Fight f = start([](game::GameManager&) {});
    GameBegin& g = f.begin();
    auto frozen = [&] {
        return g.rbjoueur1->constraints() == engine::RigidbodyConstraints2D::FreezeAll &&
               g.rbjoueur2->constraints() == engine::RigidbodyConstraints2D::FreezeAll;
    };
    EXPECT_TRUE(frozen());
    f.t->steps(3);  // 5 -> 2
    EXPECT_TRUE(frozen());
    EXPECT_EQ(g.count, 2);
    f.t->steps(1);  // 2 -> 1
    EXPECT_EQ(g.rbjoueur1->constraints(), engine::RigidbodyConstraints2D::None);
    EXPECT_EQ(g.rbjoueur2->constraints(), engine::RigidbodyConstraints2D::None);
    f.t->steps(5);
    EXPECT_EQ(g.count, 0);
    EXPECT_EQ(g.rbjoueur1->constraints(), engine::RigidbodyConstraints2D::None);
}

TEST_F(GameBeginRules, TheHighHallLiftsBoundaryTwoAlongItsOwnUp) {
    assets.writeScene("hall", R"({ "scene": "hall", "objects": [
      { "name": "Fond", "components": [ { "type": "LineRenderer" } ] },
      { "name": "B0" }, { "name": "B1" }, { "name": "B2", "position": [1, 2], "rotation": 90 },
      { "name": "GameBegin", "components": [ { "type": "GameBegin", "SwordCharge": "Fond",
          "Map14": "MapT", "LimiteDeLaMap": ["B0", "B1", "B2"] } ] } ] })");
    Fight f({.assetRoot = assets.root()});
    f.gm->map = 16;
    f.load("hall");
    engine::Vec3 p = f.find("B2")->transform().position();
    EXPECT_NEAR(p.x, -4, 1e-4);  // turned a quarter, its up is world -x
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_EQ(f.find("B0")->transform().position(), (engine::Vec3{0, 0, 0}));
}

// An arena is one row of the table: a value past the 31 the fight scene has template fields
// for builds the row's template by name, under the row's sky.
TEST_F(GameBeginRules, AnArenaAddedByItsRowAloneIsBuilt) {
    assets.write("data/arenas.json", R"({ "arenas": [
      { "value": 32, "template": "MapNew", "sky": { "start": { "rgb255": [10, 20, 30] },
                                                    "end": [0.5, 0.25, 1] } } ] })");
    assets.writeTemplate("MapNew", R"({ "template": "MapNew", "object": { "name": "MapNew" } })");
    Fight f = start([](game::GameManager& gm) { gm.map = 32; });
    ASSERT_NE(f.arenaRoot(), nullptr);
    EXPECT_EQ(f.arenaRoot()->templateName(), "MapNew");
    auto* sky = f.find("Fond")->getComponent<engine::LineRenderer>();
    expectColor(sky->startColor, c255(10, 20, 30), "start");
    expectColor(sky->endColor, {0.5f, 0.25f, 1, 1}, "end");
}

// A bad row stops the fight scene's load with the one line that names it, as any bad data
// does, instead of building a fight without an arena.
TEST_F(GameBeginRules, ABadTableRowStopsTheLoadWithItsPath) {
    assets.write("data/arenas.json", R"({ "arenas": [
      { "value": 0, "template": "Map1", "sky": { "start": [0, 0, 0], "end": [0, 0, 0] } },
      { "value": 1, "template": "Map2", "sky": { "start": [0, 0, 0], "end": [2, 0, 0] } } ] })");
    try {
        start([](game::GameManager& gm) { gm.map = 0; });
        FAIL() << "the load went on";
    } catch (const engine::LoadError& e) {
        const std::string line = e.what();
        EXPECT_NE(line.find("data/arenas.json: arenas[1].sky.end: expected a colour"),
                  std::string::npos)
            << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// The same rules on the real fight scene, fighters and weapons included.
TEST(GameBeginFight, TwoPlayerSurvivalLeavesNothingOnTheRedLayers) {
    Fight f;
    f.gm->Survival = true;
    f.gm->TwoPlayerSurvival = true;
    f.load();
    int red = 0, blue = 0;
    f.t->rt().forEachObject([&](GameObject& o) {
        red += o.layer() == 11 || o.layer() == 12 || o.layer() == 19;
        blue += o.layer() == 8;
    });
    EXPECT_EQ(red, 0);
    EXPECT_GT(blue, 20) << "both fighters' bodies are Blue-side now";
    ASSERT_NE(f.find("Perso 2"), nullptr);
    EXPECT_EQ(f.t->rt().find("Perso 2/Corps d")->layer(), 8);
}

TEST(GameBeginFight, OutlinesFollowEachSidesChoice) {
    Fight f;
    f.gm->map = 0;
    f.gm->Outline1 = true;
    f.gm->skinColor = {0, 0, 0, 1};
    f.gm->Outline2 = false;
    f.load();
    f.t->frame();
    auto blue = f.t->rt().find("Perso")->getComponentsInChildren<game::Articulation>(true);
    ASSERT_GT(blue.size(), 5u);
    for (auto* a : blue) {
        auto* s = a->gameObject().getComponent<engine::SpriteRenderer>();
        ASSERT_NE(s, nullptr) << a->gameObject().path();
        expectColor(s->color, {1, 1, 1, 1}, a->gameObject().path());
    }
    EXPECT_TRUE(
        f.t->rt().find("Perso 2")->getComponentsInChildren<game::Articulation>(true).empty());
}

TEST(GameBeginFight, TheFightersAreHeldAtTheirSpawnsThenLetGo) {
    Fight f;
    f.gm->map = 0;
    f.load();
    GameBegin& g = f.begin();
    ASSERT_TRUE(g.rbjoueur1 && g.rbjoueur2);
    EXPECT_EQ(g.rbjoueur1->gameObject().name, "Corps");
    EXPECT_EQ(g.rbjoueur2->gameObject().name, "Corps d");
    engine::Vec2 start = g.rbjoueur1->position();
    f.t->steps(3);
    EXPECT_EQ(g.rbjoueur1->position(), start);
    f.t->steps(1);
    EXPECT_EQ(g.rbjoueur1->constraints(), engine::RigidbodyConstraints2D::None);
    EXPECT_NEAR(start.x, -6, 1);
}
