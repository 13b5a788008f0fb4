#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/arena/GameBegin.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TestRuntime.h"

namespace gamebegin_fixture {

// A fight scene opened the way the menu opens it: a "GameManager" that survives the load,
// its fields set by the test, then the scene.
struct Fight {
    std::unique_ptr<testing_support::TestRuntime> t;
    game::GameManager* gm = nullptr;

    // The fight scene's sprites need the presentation layer's loaders.
    static testing_support::TestOptions options(uint64_t seed = 1) {
        testing_support::TestOptions o;
        o.presentation = true;
        o.seed = seed;
        return o;
    }
    explicit Fight(testing_support::TestOptions o = options())
        : t(new testing_support::TestRuntime(o)) {
        engine::GameObject* g = t->rt().createObject("GameManager");
        gm = g->addComponent<game::GameManager>();
    }
    Fight& load(const std::string& scene = "duel") {
        t->load(scene);
        return *this;
    }
    game::GameBegin& begin() {
        auto* g = t->rt().findObjectOfType<game::GameBegin>(true);
        if (!g) throw std::runtime_error("the scene has no GameBegin");
        return *g;
    }
    engine::GameObject* find(const std::string& n) { return t->find(n); }
    // The arena root that GameBegin instantiated (named after its template), or null.
    engine::GameObject* arenaRoot() {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* r : t->rt().scene().roots()) {
            const std::string& tn = r->templateName();
            if (tn.rfind("Map", 0) == 0 || tn == "SurvivalMap") found = r;
        }
        return found;
    }
};

// What arenas are built of: ground and other solid objects (the fighters are left out).
constexpr int kArenaLayers = (1 << 10) | (1 << 16);

// Where a thrown ball must stay in each arena: inside the boundary objects, or inside the
// arena's own walls where the boundaries are hidden.
struct Box {
    float left, right, bottom, top;
};
inline Box enclosure(int value) {
    switch (value) {
        case 16:
            return {-23, 23, -12, 21};  // the high hall's raised ceiling
        case 28:
            return {-16, 16, -12, 72};  // the tower's own shaft
        case 29:
            return {-22, 22, -12, 24};  // the bowl's own walls and roof
        default:
            return {-23, 23, -12, 16};
    }
}

// The arena just built holds a fight: both spawn columns stand on the floor at y = -8 with
// nothing of the arena in the way, and balls thrown hard in every direction for two seconds
// never leave it (a gap in a wall or floor lets them out).
inline void expectArenaHoldsTheFight(Fight& f, int value, const std::string& what) {
    f.t->steps(1);
    for (float x : {-6.0f, 6.0f}) {
        for (float y = -7.6f; y <= -4.6f; y += 0.5f) {
            EXPECT_EQ(engine::Physics2D::overlapPoint({x, y}, kArenaLayers), nullptr)
                << what << ": something stands in the spawn column at " << x << ", " << y;
        }
        engine::RaycastHit2D hit = engine::Physics2D::raycast({x, -5}, {0, -1}, 10, kArenaLayers);
        ASSERT_TRUE(hit) << what << ": no floor under " << x;
        EXPECT_NEAR(hit.point.y, -8, 0.02) << what << " at " << x;
        EXPECT_EQ(hit.collider->gameObject().tag, "sol") << what;
    }
    engine::Random& r = f.t->rt().random();
    std::vector<engine::Rigidbody2D*> balls;
    for (int i = 0; i < 16; ++i) {
        engine::GameObject* b = f.t->rt().createObject("Balle");
        b->transform().setPosition({r.floatInclusive(-9, 9), r.floatInclusive(-6, -2)});
        auto* rb = b->addComponent<engine::Rigidbody2D>();
        b->addComponent<engine::CircleCollider2D>()->setRadius(0.3f);
        rb->setCollisionDetection(engine::CollisionDetectionMode2D::Continuous);
        float a = r.floatInclusive(0, 6.2832f);
        rb->setVelocity({std::cos(a) * 30, std::sin(a) * 30});
        balls.push_back(rb);
    }
    f.t->steps(100);
    const Box box = enclosure(value);
    for (auto* rb : balls) {
        engine::Vec2 p = rb->position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << what;
        EXPECT_GT(p.x, box.left) << what;
        EXPECT_LT(p.x, box.right) << what;
        EXPECT_GT(p.y, box.bottom) << what;
        EXPECT_LT(p.y, box.top) << what;
    }
}

}  // namespace gamebegin_fixture
