#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using engine::Routine;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

int stepsOverOneRealSecond(float timeScale, float fixedStep) {
    engine::Time t;
    t.setTimeScale(timeScale);
    t.setFixedDeltaTime(fixedStep);
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        t.beginFrame(1.0 / 60.0);
        while (t.takeFixedStep()) {
            ++steps;
            t.endFixedStep();
        }
        t.endFrame();
    }
    return steps;
}

TEST(Time, FixedStepsPerRealSecondStayAtFiftyWhenTheStepScalesWithTime) {
    struct Case {
        float scale, step;
        int steps;
    };
    for (Case c : {Case{1, 0.02f, 50}, Case{0.1f, 0.002f, 50}, Case{0.5f, 0.01f, 50},
                   Case{0.1f, 0.02f, 5}, Case{2, 0.02f, 100}}) {
        EXPECT_EQ(stepsOverOneRealSecond(c.scale, c.step), c.steps) << c.scale << " " << c.step;
    }
}

TEST(Time, FrameTimeIsCappedAndAStallDropsTime) {
    engine::Time t;
    t.beginFrame(5.0);  // a five second stall
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 1.0f / 3.0f);
    int steps = 0;
    while (t.takeFixedStep()) {
        ++steps;
        t.endFixedStep();
    }
    EXPECT_EQ(steps, 16);  // a third of a second at 0.02 s, not 250
}

TEST(Random, BoundsAreInclusiveOrExclusiveAsNamed) {
    engine::Random r(7);
    bool sawMax = false, sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int a = r.intInclusive(1, 3);
        ASSERT_GE(a, 1);
        ASSERT_LE(a, 3);
        sawMax |= a == 3;
        int b = r.intExclusive(1, 3);
        ASSERT_GE(b, 1);
        ASSERT_LT(b, 3);
        sawMin |= b == 1;
        float f = r.floatInclusive(-1, 1);
        ASSERT_GE(f, -1);
        ASSERT_LE(f, 1);
    }
    EXPECT_TRUE(sawMax && sawMin);
    EXPECT_EQ(r.intExclusive(5, 5), 5) << "an empty range gives its lower bound";
}

TEST(Random, SeedsRepeatAndFreshGeneratorsStayDeterministic) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextU64(), b.nextU64());
    engine::Random fa = a.fresh(), fb = b.fresh();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(fa.intInclusive(0, 1000), fb.intInclusive(0, 1000));
    EXPECT_NE(engine::Random(1).nextU64(), engine::Random(2).nextU64());
}

// Routines and delayed calls --------------------------------------------------------------

class Waiter : public engine::Behaviour {
public:
    std::vector<std::string> log;
    static void describe(engine::Fields<Waiter>& f) { f.method("Tick", &Waiter::Tick); }
    void Tick() { log.push_back("tick@" + std::to_string(runtime().time().frameCount())); }
    Routine scaled() {
        log.push_back("begin");
        co_await engine::waitSeconds(0.5);
        log.push_back("scaled@" + std::to_string(runtime().time().frameCount()));
    }
    Routine real() {
        co_await engine::waitRealSeconds(0.5);
        log.push_back("real@" + std::to_string(runtime().time().frameCount()));
    }
    Routine frames() {
        co_await engine::nextFrame();
        log.push_back("next@" + std::to_string(runtime().time().frameCount()));
        co_await engine::endOfFrame();
        log.push_back("end@" + std::to_string(runtime().time().frameCount()));
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        static bool done = false;
        if (!done) engine::ComponentRegistry::instance().add<Waiter>("Waiter");
        done = true;
        assets.writeScene(
            "w",
            R"({ "scene": "w", "objects": [ { "name": "W", "components": [ { "type": "Waiter" } ] } ] })");
    }
    TempAssets assets;
};

TEST_F(Routines, ScaledAndRealWaitsFollowTheirClocks) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("w");
    auto* w = t.component<Waiter>("W");
    t.rt().time().setTimeScale(0.5f);
    w->startRoutine(w->scaled());
    w->startRoutine(w->real());
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    t.frames(120);
    // 0.5 real seconds is frame 30; 0.5 scaled seconds at half speed is one real second.
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real@29", "scaled@59"}));
}

TEST_F(Routines, NextFrameAndEndOfFrame) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("w");
    auto* w = t.component<Waiter>("W");
    w->startRoutine(w->frames());
    t.frames(3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"next@0", "end@0"}));
}

TEST_F(Routines, EndWithTheirObjectAndNeverResumeIntoIt) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("w");
    auto* w = t.component<Waiter>("W");
    w->startRoutine(w->scaled());
    w->invokeRepeating("Tick", 0.1f, 0.1f);
    t.frames(6);
    t.find("W")->setActive(false);
    t.frames(60);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "tick@5"}));
    // Destroyed while waiting: the frame ends, the routine is freed, nothing touches it.
    w->gameObject().setActive(true);
    w->startRoutine(w->scaled());
    t.rt().destroy(&w->gameObject());
    t.frames(60);
}

TEST_F(Routines, InvokeRepeatsByNameAndCancels) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("w");
    auto* w = t.component<Waiter>("W");
    w->invokeRepeating("Tick", 0, 0.25f);
    w->invoke("Missing", 0);
    t.frames(31);
    // Frame f runs at time (f + 1) / 60: a quarter second is frame 14.
    EXPECT_EQ(w->log, (std::vector<std::string>{"tick@0", "tick@14", "tick@29"}));
    EXPECT_TRUE(t.logged("Missing couldn't be called"));
    EXPECT_TRUE(w->isInvoking("Tick"));
    w->cancelInvoke("Tick");
    EXPECT_FALSE(w->isInvoking("Tick"));
}

TEST_F(Routines, BlockingSleepIsRecordedAndSkippedUnderTheVirtualClock) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.rt().clock().sleepBlocking(1500);
    ASSERT_EQ(t.rt().clock().sleeps().size(), 1u);
    EXPECT_EQ(t.rt().clock().sleeps()[0].ms, 1500);
    EXPECT_DOUBLE_EQ(t.rt().clock().now(), 0.0);
}

}  // namespace
