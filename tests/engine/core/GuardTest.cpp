#include "engine/core/Guard.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestRuntime.h"

namespace {

int limitLines(const char* limit) {
    const auto& lines = engine::Log::lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.text.find(limit) != std::string::npos;
    }));
}

// Destroys one more object from each onDestroy: a chain longer than any frame settles.
class Chain : public engine::Behaviour {
public:
    int left = 0;
    void onDestroy() override {
        if (left == 0) return;
        engine::GameObject* next = runtime().createObject("Link");
        next->addComponent<Chain>()->left = left - 1;
        runtime().destroy(next);
    }
};

class Guard : public ::testing::Test {
protected:
    void SetUp() override {
        stopped_ = engine::guard::stopsAtLimits();
        engine::guard::forgetReported();
        engine::Log::clear();
    }
    void TearDown() override { engine::guard::setStopsAtLimits(stopped_); }
    bool stopped_ = false;
};

TEST_F(Guard, AReleaseBuildLogsALimitOnceAndCarriesOn) {
    engine::guard::setStopsAtLimits(false);
    testing_support::TestRuntime t;
    for (int round = 0; round < 3; ++round) {
        engine::GameObject* g = t.rt().createObject("Link");
        g->addComponent<Chain>()->left = 20;
        t.rt().destroy(g);
        t.frames(1);
    }
    t.frames(5);  // what was left goes in the next frames
    EXPECT_EQ(limitLines("limit reached: Runtime: destroy rounds"), 1);
    EXPECT_EQ(t.rt().find("Link"), nullptr) << "the rest of the chain went later";
}

TEST_F(Guard, ACheckedBuildStopsAtALimit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::guard::setStopsAtLimits(true);
    EXPECT_DEATH(engine::guard::limitReached("Test: rounds", "9 of 8"),
                 "limit reached: Test: rounds \\(9 of 8\\)");
}

}  // namespace
