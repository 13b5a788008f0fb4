#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/arena/GareManager.h"
#include "game/match/arena/roundGo.h"
#include "tests/game/match/arena/GameBeginFixture.h"
#include "tests/support/TempAssets.h"

using engine::GameObject;
using engine::Vec2;
using gamebegin_fixture::Fight;

namespace {}  // namespace

TEST(Arena, EveryTemplateLoadsAndIsDistinct) {
    testing_support::TestRuntime t(Fight::options());
    std::vector<std::string> layouts;
    for (int n = 1; n <= 31; ++n) {
        const std::string name = "Map" + std::to_string(n);
        auto tmpl = t.rt().assets().load<engine::Template>(name);
        ASSERT_NE(tmpl, nullptr) << name;
        EXPECT_EQ(tmpl->root.name, name);
        // The layout, as the positions and kinds of its blocks: no two arenas share one.
        std::string layout;
        for (auto& ch : tmpl->root.children) {
            layout += ch.templateName + "@" + std::to_string(ch.position.x) + "," +
                      std::to_string(ch.position.y) + ";";
        }
        for (size_t i = 0; i < layouts.size(); ++i) {
            EXPECT_NE(layout, layouts[i]) << name << " repeats Map" << i + 1;
        }
        layouts.push_back(layout);
    }
    EXPECT_NE(t.rt().assets().load<engine::Template>("SurvivalMap"), nullptr);
}

TEST(Arena, TheSurvivalCourseHoldsWhatFallsOnIt) {
    Fight f;
    f.gm->Survival = true;
    f.gm->OnePlayer = true;
    f.load();
    f.t->steps(1);
    for (float x = -20; x < 240; x += 7) {
        engine::RaycastHit2D hit =
            engine::Physics2D::raycast({x, 10}, {0, -1}, 40, gamebegin_fixture::kArenaLayers);
        ASSERT_TRUE(hit) << "a hole in the course at x = " << x;
        EXPECT_GT(hit.point.y, -11) << x;
    }
}

TEST(Arena, StationLampsWarnWhileATrainIsNear) {
    Fight f;
    f.gm->map = 20;  // the station
    f.load();
    auto* gare = f.t->rt().findObjectOfType<game::GareManager>();
    ASSERT_NE(gare, nullptr);
    ASSERT_TRUE(gare->Train1 && gare->Train2 && gare->AlarmeHaut && gare->AlarmeBas);
    const engine::Color red{1, 0, 0, 0.3f}, dim{0, 0.2f, 0, 0.3f};
    struct Case {
        float x1, x2;
        bool red1, red2;
    };
    // The trains keep moving (about half a unit a frame, toward the station), so the cases
    // stand a unit either side of the 80-unit line.
    for (Case c : {Case{-500, 700, false, false}, Case{-82, 82, false, false},
                   Case{-79.5f, 80.5f, true, true}, Case{0, -200, true, false}}) {
        gare->Train1->transform().setPosition({c.x1, 1.5f});
        gare->Train2->transform().setPosition({c.x2, -8});
        f.t->frame();
        EXPECT_EQ(gare->AlarmeHaut->color, c.red1 ? red : dim) << c.x1;
        EXPECT_EQ(gare->AlarmeBas->color, c.red2 ? red : dim) << c.x2;
    }
}

TEST(Arena, TheTrainsComeThroughDuringARound) {
    Fight f;
    f.gm->map = 20;
    f.load();
    auto* gare = f.t->rt().findObjectOfType<game::GareManager>();
    ASSERT_NE(gare, nullptr);
    bool warned = false;
    for (int i = 0; i < 60 * 30 && !warned; ++i) {
        f.t->frame();
        warned = gare->AlarmeHaut->color.r > 0.5f;
    }
    EXPECT_TRUE(warned) << "the upper train reaches the station within 30 s";
    EXPECT_LT(std::fabs(gare->Train1->transform().position().x), 81);
}

// roundGo rests 150 steps, then turns by turnSpeed each step; four draws in ten turn it the
// other way.
TEST(Arena, TurningPartsRestThenTurnEitherWay) {
    testing_support::TempAssets assets;
    assets.writeScene("moulin", R"({ "scene": "moulin", "objects": [
      { "name": "Bare", "components": [ { "type": "roundGo", "turnSpeed": 2 } ] },
      { "name": "Corps", "components": [ { "type": "Rigidbody2D", "bodyType": "Kinematic" },
                                          { "type": "BoxCollider2D", "size": [6, 0.5] },
                                          { "type": "roundGo", "turnSpeed": 2 } ] } ] })");
    int reversed = 0, draws = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        testing_support::TestOptions o;
        o.assetRoot = assets.root();
        o.seed = seed;
        testing_support::TestRuntime t(o);
        t.load("moulin");
        for (const char* name : {"Bare", "Corps"}) {
            auto* g = t.component<game::roundGo>(name);
            ASSERT_NE(g, nullptr);
            EXPECT_GE(g->sens, -5);
            EXPECT_LE(g->sens, 4);
            EXPECT_EQ(g->turnSpeed, g->sens > 0 ? -2.0f : 2.0f) << name;
        }
        auto* bare = t.component<game::roundGo>("Bare");
        ++draws;
        reversed += bare->sens > 0;
        if (seed > 2) continue;
        t.steps(150);
        EXPECT_FLOAT_EQ(t.find("Bare")->transform().rotation(), 0);
        EXPECT_NEAR(t.find("Corps")->transform().rotation(), 0, 1e-3);
        t.steps(10);
        EXPECT_NEAR(t.find("Bare")->transform().rotation(), 10 * bare->turnSpeed, 1e-3);
        // The body turns through the solver: one step behind its request.
        auto* body = t.component<engine::Rigidbody2D>("Corps");
        float turned = body->rotation();
        EXPECT_NEAR(turned, 10 * t.component<game::roundGo>("Corps")->turnSpeed, 2.5f);
        EXPECT_NE(turned, 0);
    }
    EXPECT_GT(reversed, 4);
    EXPECT_LT(reversed, 28);
    (void)draws;
}
