#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/combat/camera/SlowMotionManager.h"
#include "tests/support/TestRuntime.h"

namespace {

game::SlowMotionManager* make(testing_support::TestRuntime& t) {
    engine::GameObject* g = t.rt().createObject("SlowMotion");
    auto* s = g->addComponent<game::SlowMotionManager>();
    s->realtimeCDOnHit = 0.5f;
    s->timeSacleOnHit = 0.1f;
    s->timeScale = 1;
    return s;
}

// Frames of 1/100 s of real time until `until` seconds have passed.
void runTo(testing_support::TestRuntime& t, double& now, double until) {
    while (now < until - 1e-9) {
        t.rt().frame(0.01);
        now += 0.01;
    }
}

TEST(SlowMotion, EveryHitExtendsItUntilAFullCalmPeriod) {
    testing_support::TestRuntime t;
    game::SlowMotionManager* s = make(t);
    EXPECT_EQ(game::SlowMotionManager::Instance, s);
    double now = 0;
    t.rt().frame(0.01);
    now += 0.01;
    // Hits at 0, 0.1 and 0.2 s: the check at 0.5 s sees new hits, the one at 1.0 s none.
    const double start = now;
    s->_SlowOnHit();
    runTo(t, now, start + 0.1);
    s->_SlowOnHit();
    runTo(t, now, start + 0.2);
    s->_SlowOnHit();
    EXPECT_EQ(s->countSlowOnHit, 3);
    runTo(t, now, start + 0.3);
    EXPECT_FLOAT_EQ(t.rt().time().timeScale(), 0.1f);
    EXPECT_FLOAT_EQ(t.rt().time().fixedDeltaTime(), 0.1f * 0.02f)
        << "the step shrinks with the clock: 50 steps a real second";
    runTo(t, now, start + 0.95);
    EXPECT_TRUE(s->slowOnHit) << "the 0.5 s check saw the later hits";
    runTo(t, now, start + 1.05);
    EXPECT_FALSE(s->slowOnHit);
    EXPECT_EQ(s->countSlowOnHit, 0);
    EXPECT_EQ(s->countSlowOnHitLate, 0);
    t.rt().frame(0.01);
    EXPECT_FLOAT_EQ(t.rt().time().timeScale(), 1);
    EXPECT_FLOAT_EQ(t.rt().time().fixedDeltaTime(), 0.02f);
}

TEST(SlowMotion, SwitchedOffMidwayHandsBackNormalTime) {
    testing_support::TestRuntime t;
    game::SlowMotionManager* s = make(t);
    t.rt().frame(0.01);
    s->_SlowOnHit();
    t.rt().frame(0.01);
    ASSERT_FLOAT_EQ(t.rt().time().timeScale(), 0.1f);
    s->gameObject().setActive(false);
    EXPECT_FALSE(s->slowOnHit);
    EXPECT_FLOAT_EQ(t.rt().time().timeScale(), 1);
    EXPECT_FLOAT_EQ(t.rt().time().fixedDeltaTime(), 0.02f);
}

}  // namespace
