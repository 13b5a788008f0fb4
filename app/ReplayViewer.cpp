#include "app/ReplayViewer.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/render/Presentation.h"

namespace app {
namespace {

double wallSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

ReplayViewer::ReplayViewer(engine::Runtime& rt, engine::Presentation& pres,
                           const ReplaySetup& setup, double shownSeconds)
    : rt_(rt), pres_(pres), setup_(setup) {
    total_ = setup.secondsFrom(0);
    const auto n = static_cast<int64_t>(setup.steps.size());
    shownFrom_ = 0;
    while (shownFrom_ < n && setup.secondsFrom(shownFrom_) > shownSeconds) ++shownFrom_;
    pres_.detachDevices(&devices_);
}

ReplayViewer::~ReplayViewer() {
    pres_.detachDevices(nullptr);
}

double ReplayViewer::nextSpeed(double speed) {
    if (speed > 0.75) return 0.5;
    if (speed > 0.375) return 0.25;
    return 1;
}

void ReplayViewer::handleKeys() {
    if (devices_.getKeyDown("p")) {
        paused_ = !paused_;
        target_ = -1;
    }
    if (devices_.getKeyDown(".") && paused_) stepOnce_ = true;
    if (devices_.getKeyDown("s")) speed_ = nextSpeed(speed_);
}

void ReplayViewer::showStatus(int64_t f) {
    char buf[160];
    const double at = total_ - setup_.secondsFrom(f);
    std::snprintf(buf, sizeof buf, "replay %.1f / %.1f s   %gx%s   p pause  . step  s slow", at,
                  total_, speed_, paused_ ? "   paused" : "");
    pres_.setStatus(f < shownFrom_ && !paused_ ? "" : buf);
}

void ReplayViewer::beforeFrame(int64_t f) {
    while (paused_ && !stepOnce_ && !rt_.quitRequested()) {
        showStatus(f);
        pres_.redraw();
        SDL_Delay(15);
        pres_.pollDevices(rt_);
        handleKeys();
    }
    const bool stepping = std::exchange(stepOnce_, false);
    pres_.setDrawing(stepping || f >= shownFrom_);
    showStatus(f);
    if (f < shownFrom_ || stepping) {
        target_ = -1;
        return;
    }
    // The recorded pace: frame f is due its predecessor's time step after it.
    const double now = wallSeconds();
    const auto prev = static_cast<size_t>(f > 0 ? f - 1 : 0);
    const double step = prev < setup_.steps.size() && setup_.steps[prev] ? *setup_.steps[prev] : 0;
    if (target_ < 0 || now > target_ + 0.25) {
        target_ = now;  // started, resumed or fell behind: no racing to catch up
    } else {
        target_ += step / speed_;
        while (wallSeconds() < target_) {
            const double left = target_ - wallSeconds();
            if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000 - 1));
        }
    }
}

void ReplayViewer::afterPoll(int64_t) {
    handleKeys();
}

}  // namespace app
