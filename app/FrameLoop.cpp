#include "app/FrameLoop.h"

#include "engine/core/Runtime.h"
#include "engine/time/Clock.h"

namespace app {

int64_t FrameLoop::run(engine::Runtime& rt) const {
    constexpr double kHeadlessFrame = 1.0 / 60.0;
    double last = rt.clock().now();
    int64_t f = 0;
    while (frames < 0 || f < frames) {
        if (beforePoll) beforePoll(f);
        rt.beginFrame();
        if (afterPoll) afterPoll(f);
        std::optional<double> step;
        if (recordedStep) {
            step = recordedStep(f);
        } else if (headless) {
            step = kHeadlessFrame;
        } else {
            const double now = rt.clock().now();
            const double dt = now - last;
            last = now;
            if (!rt.screenHooks().paused || !rt.screenHooks().paused()) step = dt;
        }
        if (!step) {
            // The poll above may have brought a quit (the window closed from the task bar
            // while minimised): it is honoured at once, not when the window comes back.
            if (ranFrame) ranFrame(f, std::nullopt);
            ++f;
            if (rt.quitRequested()) break;
            if (idle && !recordedStep) idle();
            continue;
        }
        rt.runFrame(*step);
        if (virtualClock && (headless || recordedStep)) virtualClock->advance(*step);
        if (ranFrame) ranFrame(f, step);
        if (afterFrame) afterFrame(f);
        ++f;
        if (rt.quitRequested()) break;
    }
    return f;
}

}  // namespace app
