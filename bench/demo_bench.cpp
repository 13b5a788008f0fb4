// The whole program as `ragduel --headless --demo --frames 10000` runs it (start-up, menu
// flag, rounds and their reloads), in process. bench/run.sh reads it against the raw Box2D
// duel (BM_DuelStepRawBox2D/2) for the same number of fixed steps, 10,000 frames of 1/60 s
// being 8,333 steps of 0.02 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Program.h"

namespace {

void BM_HeadlessDemo10000Frames(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "ragduel_bench_demo";
    std::filesystem::create_directories(dir);
    const std::string settings = dir.string();
    for (auto _ : state) {
        std::vector<std::string> args = {"ragduel", "--headless", "--demo",     "--frames", "10000",
                                         "--seed",  "1",          "--settings", settings};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        int code = app::runProgram(static_cast<int>(argv.size()), argv.data());
        benchmark::DoNotOptimize(code);
    }
    state.counters["steps"] = 8333;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessDemo10000Frames)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
