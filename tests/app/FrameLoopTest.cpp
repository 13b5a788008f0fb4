#include <gtest/gtest.h>

#include "app/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

// A windowed loop whose window is minimised from the start: a quit that arrives in a frame's
// poll ends the loop in that frame, minimised or not, and no game frame runs meanwhile.
TEST(FrameLoop, AQuitWhileMinimisedEndsTheLoopAtOnce) {
    TestRuntime t;
    engine::Runtime& rt = t.rt();
    rt.screenHooks().paused = [] { return true; };
    int idles = 0;
    app::FrameLoop loop;
    loop.frames = 500;  // a bound, so a loop that misses the quit fails instead of hanging
    loop.headless = false;
    loop.afterPoll = [&](int64_t f) {
        if (f == 3) rt.requestQuit();  // the window closed from the task bar
    };
    loop.idle = [&] { ++idles; };
    EXPECT_EQ(loop.run(rt), 4);
    EXPECT_EQ(idles, 3) << "the paused frames before the quit wait, the quit's frame does not";
    EXPECT_EQ(rt.time().frameCount(), 0) << "nothing of the game runs while minimised";
}

TEST(FrameLoop, ARestoredWindowRunsFramesAgainAndHeadlessRunsCountFrames) {
    TestRuntime t;
    engine::Runtime& rt = t.rt();
    bool minimised = true;
    rt.screenHooks().paused = [&] { return minimised; };
    app::FrameLoop loop;
    loop.frames = 10;
    loop.headless = false;
    loop.afterPoll = [&](int64_t f) { minimised = f < 4; };
    int after = 0;
    loop.afterFrame = [&](int64_t) { ++after; };
    EXPECT_EQ(loop.run(rt), 10);
    EXPECT_EQ(after, 6);
    EXPECT_EQ(rt.time().frameCount(), 6);

    TestRuntime h;
    app::FrameLoop headless;
    headless.frames = 7;
    EXPECT_EQ(headless.run(h.rt()), 7);
    EXPECT_EQ(h.rt().time().frameCount(), 7);
}

}  // namespace
