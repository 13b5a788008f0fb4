// Costs of the engine core: a fixed step over many behaviours, and instantiating templates.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

namespace {

// Overrides nothing: costs nothing per step once the runtime has learned that.
class IdleBehaviour : public engine::Behaviour {
public:
    float speed = 0;
    static void describe(engine::Fields<IdleBehaviour>& f) {
        f.field("speed", &IdleBehaviour::speed);
    }
};

// Does a trivial amount of work every fixed step, like a timer counter in game code.
class CountingBehaviour : public engine::Behaviour {
public:
    int steps = 0;
    static void describe(engine::Fields<CountingBehaviour>& f) {
        f.field("steps", &CountingBehaviour::steps);
    }
    void fixedUpdate() override { ++steps; }
};

void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry::instance().add<IdleBehaviour>("BenchIdle");
    engine::ComponentRegistry::instance().add<CountingBehaviour>("BenchCounting");
}

const testing_support::TempAssets& benchAssets() {
    static testing_support::TempAssets a = [] {
        testing_support::TempAssets t;
        t.writeScene("empty", R"({ "scene": "empty", "objects": [] })");
        // A 2,000-object template: 200 groups of a parent with 9 children, each with components.
        std::string kids;
        for (int i = 0; i < 9; ++i) {
            kids +=
                std::string(i ? "," : "") +
                R"({ "name": "k", "position": [1, 2], "components": [ { "type": "BenchIdle", "speed": 2 } ] })";
        }
        std::string groups;
        for (int g = 0; g < 200; ++g) {
            groups +=
                std::string(g ? "," : "") +
                R"({ "name": "g", "components": [ { "type": "BenchCounting" } ], "children": [)" +
                kids + "] }";
        }
        t.writeTemplate("crowd",
                        R"({ "template": "crowd", "object": { "name": "Crowd", "children": [)" +
                            groups + "] } }");
        return t;
    }();
    return a;
}

template <class B>
void fixedStepWithBehaviours(benchmark::State& state) {
    registerTypes();
    testing_support::TestRuntime t({.assetRoot = benchAssets().root(), .physics = false});
    t.load("empty");
    for (int i = 0; i < state.range(0); ++i) t.rt().createObject("b")->addComponent<B>();
    t.steps(2);  // starts run, idle behaviours drop out of the step
    for (auto _ : state) t.rt().stepFixed(1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(fixedStepWithBehaviours, IdleBehaviour)->Arg(0)->Arg(2000);
BENCHMARK_TEMPLATE(fixedStepWithBehaviours, CountingBehaviour)->Arg(2000);

void instantiateTwoThousandObjects(benchmark::State& state) {
    registerTypes();
    testing_support::TestRuntime t({.assetRoot = benchAssets().root(), .physics = false});
    t.load("empty");
    t.rt().instantiate("crowd");  // parsed once, outside the timing
    t.frame();
    for (auto _ : state) {
        engine::GameObject* g = t.rt().instantiate("crowd");
        state.PauseTiming();
        t.rt().destroy(g);
        t.frame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2001);
}
BENCHMARK(instantiateTwoThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
