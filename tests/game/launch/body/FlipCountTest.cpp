#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/launch/body/PlayerMovement.h"
#include "tests/support/TestRuntime.h"

namespace {

float flipsAfter(const std::vector<float>& angles) {
    testing_support::TestRuntime t;
    auto* pm = t.rt().createObject("Doll")->addComponent<game::PlayerMovement>();
    for (float a : angles) pm->countFlip(a);
    return pm->angleMove;
}

TEST(FlipCount, CountsPast358AndRearmsOnlyInsideTheMiddleBand) {
    // Tipping back past 358 counts at once, before any full turn.
    EXPECT_EQ(flipsAfter({0, -1, -3}), 1);
    // Hovering around 358..360 and 0..50 counts once.
    EXPECT_EQ(flipsAfter({359, 10, 359, 40, 359.5f}), 1);
    // A full backward turn after that passes 300..50 and counts again.
    EXPECT_EQ(flipsAfter({359, 250, 120, 359}), 2);
    // A forward turn through the band counts once too.
    EXPECT_EQ(flipsAfter({0, 90, 180, 270, 359, 10}), 1);
    // 300 and 50 themselves do not rearm.
    EXPECT_EQ(flipsAfter({359, 300, 50, 359}), 1);
    // Three full backward turns read a degree at a time. (A reading only every 10 degrees
    // never lands inside 358..360: a spin that fast between frames counts nothing.)
    std::vector<float> spins;
    for (int i = 0; i <= 3 * 360; ++i) spins.push_back(-1.0f * i);
    EXPECT_EQ(flipsAfter(spins), 3);
}

}  // namespace
