/*
 * Generates whole survival courses from fixed seeds and checks the layout rules that must hold
 * whatever the random draws give. Course writes one template per piece, loads a scene with the
 * generator on "Parcours", runs a frame and collects the children placed there. The tests then
 * filter those pieces by name and check positions, order and the generator's own running
 * distances. Since layouts differ by seed, the checks use ranges and patterns, not fixed lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/survival/course/SurvivorMapGeneration.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

namespace {

// Five empty pieces, told apart by name, and a course builder that places them.
struct Course {
    explicit Course(uint64_t seed) {
        // Template name and object name are the same word, so a placed piece can be traced back to
        // the generator field that chose it.
        for (const char* n : {"monte", "stable", "descend", "booster", "plateforme"}) {
            assets.writeTemplate(n, std::string(R"({ "template": ")") + n +
                                        R"(", "object": { "name": ")" + n + R"(" } })");
        }
        assets.writeScene("course", R"({ "scene": "course", "objects": [
          { "name": "Parcours", "components": [ { "type": "SurvivorMapGeneration",
              "EscalierMonte": "monte", "EscalierStable": "stable", "EscalierDescend": "descend",
              "Propulseur": "booster", "Plateform": "plateforme" } ] } ] })");
        // The seed must be set before the load, or the generator could draw from another random
        // sequence and the layouts would not be repeatable.
        t.rt().random().seed(seed);
        t.load("course");
        t.frame();
        // Keeps the order of the children, which the ground test relies on as the order from left
        // to right.
        for (auto* c : t.find("Parcours")->transform().children())
            pieces.push_back(&c->gameObject());
    }
    testing_support::TempAssets assets;
    // Declared after assets because members are built in declaration order and this one needs
    // assets.root().
    testing_support::TestRuntime t{{.assetRoot = assets.root()}};
    std::vector<engine::GameObject*> pieces;

    std::vector<engine::GameObject*> named(const std::string& n) const {
        std::vector<engine::GameObject*> out;
        for (auto* g : pieces)
            if (g->name == n) out.push_back(g);
        return out;
    }
    template <class T>
    T* find() {
        return t.component<T>("Parcours");
    }
    // The ground line only, still in child order; boosters and platforms are left out so that
    // neighbours in the result are neighbours on the ground.
    std::vector<engine::GameObject*> ground() const {
        std::vector<engine::GameObject*> out;
        for (auto* g : pieces)
            if (g->name == "monte" || g->name == "stable" || g->name == "descend") out.push_back(g);
        return out;
    }
};

TEST(SurvivorMapGeneration, GroundLineRisesFlatDescendsAndEndsOnARise) {
    for (uint64_t seed : {1u, 2u, 3u, 17u, 99u}) {
        Course c(seed);
        auto g = c.ground();
        // Stops here on a short line, since the checks below use front(), back() and the last but
        // one piece. Four is one full cycle plus the closing rise.
        ASSERT_GE(g.size(), 4u) << seed;
        EXPECT_EQ(g.front()->name, "monte");
        EXPECT_FLOAT_EQ(g.front()->transform().localPosition().x, 17.66f);
        EXPECT_EQ(g.back()->name, "monte") << seed;
        const char* cycle[] = {"monte", "stable", "descend"};
        for (size_t i = 0; i < g.size(); ++i) {
            // The cycle restarts every three pieces: 0 is monte, 1 stable, 2 descend, 3 monte
            // again. With a rise required at the end as well, the length is always a multiple of
            // three plus one.
            EXPECT_EQ(g[i]->name, cycle[i % 3]) << seed << " piece " << i;
            const engine::Vec3 p = g[i]->transform().localPosition();
            EXPECT_FLOAT_EQ(p.y, 1.5f);
            EXPECT_FLOAT_EQ(p.z, 6.1f);
            // The last piece has no successor to measure against.
            if (i + 1 < g.size()) {
                const float gap = g[i + 1]->transform().localPosition().x - p.x;
                // Only the step after a descent varies, which leaves a hole of random width. A
                // full cycle therefore advances between 17.66 + 17.66 + 30 = 65.32 and 17.66 +
                // 17.66 + 59 = 94.32.
                if (g[i]->name == "descend") {
                    EXPECT_GE(gap, 30);
                    EXPECT_LE(gap, 59);
                } else {
                    EXPECT_FLOAT_EQ(gap, 17.66f);
                }
            }
        }
        // The closing rise is the first piece whose next position reaches the end.
        EXPECT_LT(g[g.size() - 2]->transform().localPosition().x, 240);
        auto* gen = c.find<game::SurvivorMapGeneration>();
        EXPECT_GE(gen->separationEntreElement, 240);
        EXPECT_EQ(gen->NumberReset, 1);
    }
}

TEST(SurvivorMapGeneration, PlatformsStayInTheirRowsBeforeTheEnd) {
    for (uint64_t seed : {4u, 5u, 6u}) {
        Course c(seed);
        auto platforms = c.named("plateforme");
        // Without this, an empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(platforms.empty());
        for (auto* p : platforms) {
            const engine::Vec3 at = p->transform().localPosition();
            EXPECT_LT(at.x, 240);
            // Exact comparison works here because 15, 30 and 45 have exact float values.
            EXPECT_TRUE(at.y == 15 || at.y == 30 || at.y == 45) << at.y;
        }
        // A course may have no booster, in which case this loop checks nothing.
        for (auto* b : c.named("booster")) {
            EXPECT_FLOAT_EQ(b->transform().localRotation(), 90);
        }
        auto* gen = c.find<game::SurvivorMapGeneration>();
        // One running distance for each of the three rows; all must reach 240, so no row stops
        // early even though every platform stays short of that mark.
        EXPECT_GE(gen->separationEntreElement1, 240);
        EXPECT_GE(gen->separationEntreElement2, 240);
        EXPECT_GE(gen->separationEntreElement3, 240);
    }
}

}  // namespace
