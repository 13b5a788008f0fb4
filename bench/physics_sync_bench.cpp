// The cost of the physics layer's transform sync when game code writes transforms every step
// with the values they already have (what an animator or a layout pass does), next to the same
// bodies stepped in raw Box2D. Each body is a box with a second box on a child object; the
// bodies rest in rows on the ground, so after the warm-up little moves and the layer's share
// is mostly its sync and write-back.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestRuntime.h"

namespace {

using engine::Vec2;
constexpr float kDt = 0.02f;
constexpr int kWarmUp = 100;

Vec2 slot(int i) {
    return {(i % 16) * 1.5f - 12, 0.5f + (i / 16) * 1.2f};
}

struct LayerRows {
    testing_support::TestRuntime t;
    engine::PhysicsWorld* world;
    std::vector<engine::Transform*> bodies, parts;

    explicit LayerRows(int count) {
        world = t.rt().module<engine::PhysicsWorld>();
        engine::GameObject* ground = t.rt().createObject("Ground");
        ground->transform().setPosition(Vec2{0, -0.5f});
        ground->addComponent<engine::BoxCollider2D>()->setSize({60, 1});
        for (int i = 0; i < count; ++i) {
            engine::GameObject* g = t.rt().createObject("Box");
            g->transform().setPosition(slot(i));
            g->addComponent<engine::BoxCollider2D>()->setSize({1, 0.6f});
            g->addComponent<engine::Rigidbody2D>();
            engine::GameObject* p = t.rt().createObject("Part", g);
            p->transform().setLocalPosition({0, 0.45f, 0});
            p->addComponent<engine::BoxCollider2D>()->setSize({0.3f, 0.3f});
            bodies.push_back(&g->transform());
            parts.push_back(&p->transform());
        }
    }
    void step() {
        for (engine::Transform* b : bodies) b->setPosition(b->position());
        for (engine::Transform* p : parts) p->setLocalPosition(p->localPosition());
        world->fixedStep(t.rt(), kDt);
    }
};

struct RawRows {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;

    explicit RawRows(int count) {
        world.SetContinuousPhysics(true);
        b2BodyDef gd;
        gd.position.Set(0, -0.5f);
        b2PolygonShape gs;
        gs.SetAsBox(30, 0.5f);
        world.CreateBody(&gd)->CreateFixture(&gs, 0);
        for (int i = 0; i < count; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(slot(i).x, slot(i).y);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape s;
            s.SetAsBox(0.5f, 0.3f);
            b->CreateFixture(&s, 1);
            b2PolygonShape top;
            top.SetAsBox(0.15f, 0.15f, b2Vec2(0, 0.45f), 0);
            b->CreateFixture(&top, 1);
            bodies.push_back(b);
        }
    }
    float step() {
        world.Step(kDt, 8, 3);
        // A game reads every pose after the step, as the layer's write-back does.
        float sum = 0;
        for (b2Body* b : bodies) sum += b->GetPosition().x + b->GetAngle();
        return sum;
    }
};

void BM_SyncRewritesLayer(benchmark::State& state) {
    LayerRows w(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUp; ++i) w.step();
    for (auto _ : state) w.step();
}

void BM_SyncRewritesRawBox2D(benchmark::State& state) {
    RawRows w(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUp; ++i) w.step();
    for (auto _ : state) benchmark::DoNotOptimize(w.step());
}

BENCHMARK(BM_SyncRewritesLayer)
    ->Arg(32)
    ->Arg(128)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyncRewritesRawBox2D)
    ->Arg(32)
    ->Arg(128)
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
