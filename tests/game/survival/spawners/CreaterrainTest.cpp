/*
 * Runs two pooled spawners in one scene and checks when their copies appear, where, and how many.
 * Time passes only through frame() and seconds(), so the expected moments follow from frame
 * counts. The tests look straight into each spawner's blocs pool, where an active copy is in play
 * and an inactive one is free for reuse.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/survival/spawners/Createrrain.h"
#include "game/survival/spawners/MeteoreApparition.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

namespace {

constexpr int kFramesPerSecond = 60;

// Both spawners use the same crate template but keep separate pools, so each test counts only its
// own spawner's copies.
struct Spawners {
    Spawners() {
        assets.writeTemplate("caisse",
                             R"({ "template": "caisse", "object": { "name": "Caisse" } })");
        assets.writeScene("spawn", R"({ "scene": "spawn", "objects": [
          { "name": "Terrain", "components": [ { "type": "Createrrain", "bloc": "caisse",
              "MinPosition": 10, "MaxPosition": 20, "hauteurObjectmin": 3, "hauteurObjectmax": 4 } ] },
          { "name": "Ciel", "position": [100, 0], "components": [ { "type": "MeteoreApparition",
              "bloc": "caisse", "fireTime": 2, "MinPosition": -5, "MaxPosition": 5 } ] } ] })");
        t.load("spawn");
    }
    testing_support::TempAssets assets;
    testing_support::TestRuntime t{{.assetRoot = assets.root()}};
    game::Createrrain& terrain() { return *t.component<game::Createrrain>("Terrain"); }
    game::MeteoreApparition& ciel() { return *t.component<game::MeteoreApparition>("Ciel"); }
    int active(const std::vector<engine::Ref<engine::GameObject>>& pool) {
        int n = 0;
        for (auto& g : pool) n += g->activeSelf() ? 1 : 0;
        return n;
    }
    // The cast drops any part of a frame: 4.9 seconds is 294 frames, 0.2 is 12.
    void seconds(double s) { t.frames(static_cast<int>(s * kFramesPerSecond)); }
};

TEST(Createrrain, FirstAfterItsDelayThenEveryPeriodNeverMoreThanThePool) {
    Spawners s;
    s.t.frame();
    // The pool is already filled after one frame, with its copies still switched off.
    ASSERT_EQ(s.terrain().blocs.size(), 3u);
    EXPECT_EQ(s.active(s.terrain().blocs), 0);
    // With the first frame this makes 295 frames, just short of five seconds; the next 12 bring it
    // to 307, just past.
    s.seconds(4.9);
    EXPECT_EQ(s.active(s.terrain().blocs), 0);
    s.seconds(0.2);
    ASSERT_EQ(s.active(s.terrain().blocs), 1);
    const engine::Vec3 p = s.terrain().blocs[0]->transform().position();
    EXPECT_TRUE(p.x >= 10 && p.x <= 20 && p.y >= 3 && p.y <= 4) << p.x << "," << p.y;
    // Long enough for the two remaining copies to come out.
    s.seconds(20);
    EXPECT_EQ(s.active(s.terrain().blocs), 3);
    // A fourth spawn finds every copy in play: nothing new, nothing moved.
    const engine::Vec3 before = s.terrain().blocs[2]->transform().position();
    s.seconds(10);
    EXPECT_EQ(s.active(s.terrain().blocs), 3);
    EXPECT_EQ(s.terrain().blocs.size(), 3u);
    // An unchanged x shows that the late spawn did not take a copy already in play and place it
    // again.
    EXPECT_EQ(s.terrain().blocs[2]->transform().position().x, before.x);
    // A copy switched off goes back to the pool and is the next one out.
    s.terrain().blocs[1]->setActive(false);
    // Copies 0 and 2 are still active, so copy 1 is the only one the next spawn can take.
    s.seconds(10);
    EXPECT_TRUE(s.terrain().blocs[1]->activeSelf());
}

TEST(MeteoreApparition, DropsOnlyWhileEnabledAtTheDropHeight) {
    Spawners s;
    // Longer than two fireTime periods of 2 seconds, so the empty pool is due to Enable and not to
    // a drop that is not yet due.
    s.seconds(5);
    EXPECT_EQ(s.active(s.ciel().blocs), 0);
    s.ciel().Enable = true;
    s.seconds(2.1);
    ASSERT_EQ(s.active(s.ciel().blocs), 1);
    const engine::Vec3 p = s.ciel().blocs[0]->transform().position();
    // The range is relative to the spawner: its x of 100 with offsets from -5 to 5 gives 95 to
    // 105.
    EXPECT_GE(p.x, 95);
    EXPECT_LE(p.x, 105);
    EXPECT_FLOAT_EQ(p.y, game::MeteoreApparition::kDropHeight);
}

}  // namespace
