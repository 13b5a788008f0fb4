// Headless frames of a demo fight at 1280x720: one that captures nothing next to one that
// writes a screenshot, and the screenshot's PNG writing on its own (the frame already drawn).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Presentation.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TestRuntime.h"

namespace {

std::unique_ptr<testing_support::TestRuntime> demoFight() {
    testing_support::TestOptions o;
    o.presentation = true;
    auto t = std::make_unique<testing_support::TestRuntime>(o);
    t->rt().platform().setFlag("demo");
    t->rt().createObject("GameManager")->addComponent<game::GameManager>();
    t->load("duel");
    t->frames(60);
    return t;
}

std::string shotPath() {
    return (std::filesystem::temp_directory_path() / "ragduel_bench_shot.png").string();
}

// Argument 0: a frame that captures nothing; 1: the same frame writing a screenshot.
void BM_HeadlessFrame(benchmark::State& state) {
    auto t = demoFight();
    auto* p = t->rt().module<engine::Presentation>();
    const bool shoot = state.range(0) == 1;
    const std::string path = shotPath();
    for (auto _ : state) {
        if (shoot) p->requestScreenshot(path);
        t->frame();
    }
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ScreenshotPng1280x720(benchmark::State& state) {
    auto t = demoFight();
    engine::FrameImage img = t->rt().module<engine::Presentation>()->captureFrame();
    const std::string path = shotPath();
    std::string error;
    for (auto _ : state) {
        bool ok = engine::PngWriter::write(path, img.width, img.height, img.rgb.data(), error);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_ScreenshotPng1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
