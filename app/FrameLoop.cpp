#include "app/FrameLoop.h"

#include "engine/core/Runtime.h"
#include "engine/time/Clock.h"

namespace app {

int64_t FrameLoop::run(engine::Runtime& rt) const {
    constexpr double kHeadlessFrame = 1.0 / 60.0;
    double last = rt.clock().now();
    int64_t f = 0;
    while (frames < 0 || f < frames) {
        rt.beginFrame();
        if (afterPoll) afterPoll(f);
        if (headless) {
            rt.runFrame(kHeadlessFrame);
            if (virtualClock) virtualClock->advance(kHeadlessFrame);
        } else {
            const double now = rt.clock().now();
            const double dt = now - last;
            last = now;
            if (rt.screenHooks().paused && rt.screenHooks().paused()) {
                // The poll above may have brought a quit (the window closed from the task bar
                // while minimised): it is honoured at once, not when the window comes back.
                ++f;
                if (rt.quitRequested()) break;
                if (idle) idle();
                continue;
            }
            rt.runFrame(dt);
        }
        if (afterFrame) afterFrame(f);
        ++f;
        if (rt.quitRequested()) break;
    }
    return f;
}

}  // namespace app
