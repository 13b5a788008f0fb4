// The fight scene as --demo plays it: two computer fighters in a random arena, each with only
// the weapon it drew. Its fixed-step cost reads against the physics layer's raw Box2D duel
// (BM_DuelStepRawBox2D/2 in physics_bench.cpp, same binary, same run); a round restart is a
// whole reload of the scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "game/match/arena/GameBegin.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TestRuntime.h"

namespace {

constexpr int kWarmUp = 50;

// A demo fight: the flag set, the match settings object with its defaults, the fight scene.
std::unique_ptr<testing_support::TestRuntime> demoFight(uint64_t seed) {
    testing_support::TestOptions o;
    o.presentation = true;  // headless: sprites load, nothing is drawn unless captured
    o.seed = seed;
    auto t = std::make_unique<testing_support::TestRuntime>(o);
    t->rt().platform().setFlag("demo");
    t->rt().createObject("GameManager")->addComponent<game::GameManager>();
    t->load("duel");
    return t;
}

void BM_FightDemoStep(benchmark::State& state) {
    auto t = demoFight(static_cast<uint64_t>(state.range(0)));
    t->steps(kWarmUp);
    const size_t loadsBefore = t->rt().sceneLoads().size();
    for (auto _ : state) t->steps(1);
    // Rounds that end within the stretch reload the scene (a new arena too): counted, since
    // the demo pays for them as well.
    state.counters["reloads"] = static_cast<double>(t->rt().sceneLoads().size() - loadsBefore);
    if (auto* g = t->rt().findObjectOfType<game::GameBegin>(true)) {
        state.counters["arena"] = g->RandomMap;
    }
}

// What a round restart does, and the first step after it (starts, the first physics step).
// Not inlined, so that an instruction profile (callgrind) can read its cost per call.
[[gnu::noinline]] void reloadRound(testing_support::TestRuntime& t) {
    t.load("duel");
    t.steps(1);
}

// Argument 0: reloads of a fresh runtime, so most of them meet an arena (and its templates)
// for the first time; 1: after 200 reloads, when every arena has been read once and a reload
// is what the rounds of a long session cost.
void BM_FightSceneReload(benchmark::State& state) {
    auto t = demoFight(1);
    t->steps(10);
    if (state.range(0) == 1) {
        for (int i = 0; i < 200; ++i) reloadRound(*t);
    }
    const uint64_t walksWarm = t->rt().treeWalks();
    for (auto _ : state) reloadRound(*t);
    // Whole-tree walks a reload and its first step pay: searches not resolved once per load.
    state.counters["treeWalks"] = benchmark::Counter(
        static_cast<double>(t->rt().treeWalks() - walksWarm), benchmark::Counter::kAvgIterations);
}

// The same stretch of fight each repetition, as the raw baseline runs it; the argument is the
// seed, and the "arena" counter names the arena it drew.
BENCHMARK(BM_FightDemoStep)
    ->Arg(3)
    ->Arg(2)
    ->Iterations(1500)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightSceneReload)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
