/*
 * Runs the launch controls in the real "Main" scene: charging by press and release, choosing a
 * pose, resetting, and one whole flight. A press starts a value that swings up and down frame by
 * frame, and the release turns it into the ratio handed to the doll's PlayerMovement, which then
 * runs until checking goes false. BadLogic holds static state and the log is shared as well, so a
 * test has to reset or clear what earlier ones left. Advert requests are observed only through the
 * log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/launch/body/PlayerMovement.h"
#include "game/launch/control/BadLogic.h"
#include "game/launch/control/PlayerControlManager.h"
#include "tests/support/TestRuntime.h"

namespace {

using game::PlayerControlManager;

struct MainScene {
    testing_support::TestRuntime t;
    PlayerControlManager* pcm = nullptr;
    MainScene() {
        // Done before the load so that the scene starts from fresh static state, whatever the
        // previous test left behind.
        game::BadLogic::resetAll();
        t.load("Main");
        t.frame();
        pcm = PlayerControlManager::Instance;
    }
    int advertRequests() const {
        int n = 0;
        // Adds 1 for an exact match and 0 otherwise. The total runs from the last clearing of the
        // log, so it grows through a test and does not start again per click.
        for (auto& l : engine::Log::lines()) n += l.text == "ZQ_LOG-ShowAd:11";
        return n;
    }
};

TEST(PlayerControlManager, ChargeRisesAndFallsOverTwoPointThreeDurations) {
    MainScene m;
    ASSERT_NE(m.pcm, nullptr);
    const float d = m.pcm->durationClick;
    m.pcm->OnStartPress();
    // 1/60 s frames: the turn comes once value passes 1.15 and the fall once it passes -0.15.
    float top = -1, bottom = 2;
    int turns = 0;
    bool rising = true;
    // Rising past 1.15 takes 1.15 durations and the fall past -0.15 takes as long, 2.3 together.
    // The two spare frames are there because a turn comes only on a frame that has gone beyond the
    // limit.
    const int frames = static_cast<int>(2.3f * d * 60) + 2;
    for (int i = 0; i < frames; ++i) {
        m.t.frame();
        top = std::max(top, m.pcm->value);
        bottom = std::min(bottom, m.pcm->value);
        if (rising != m.pcm->isUp) {
            rising = m.pcm->isUp;
            ++turns;
        }
        // The value overshoots both ends on purpose, but the bar's fill has to stay within 0 to 1.
        EXPECT_GE(m.pcm->progressBar->fillAmount, 0.0f);
        EXPECT_LE(m.pcm->progressBar->fillAmount, 1.0f);
    }
    EXPECT_GT(top, 1.15f);
    EXPECT_LT(bottom, -0.15f);
    EXPECT_EQ(turns, 2);  // down once, up once: one whole cycle
}

TEST(PlayerControlManager, ReleaseOnTheFullOrEmptyShoulderGivesOneOrZero) {
    for (bool full : {true, false}) {
        MainScene m;
        m.pcm->OnStartPress();
        // Into the shoulder: value in 1..1.15 (rising) or in -0.15..0 (falling).
        const float d = m.pcm->durationClick;
        // After 1.07 durations the value is about 1.07. Stopping 0.07 durations before the end of
        // the cycle leaves it about 0.08 below zero, short of the turn at -0.15.
        const int frames = static_cast<int>((full ? 1.07f : 2.3f - 0.07f) * d * 60);
        m.t.frames(frames);
        if (full) {
            EXPECT_GT(m.pcm->value, 1.0f);
            EXPECT_LT(m.pcm->value, 1.15f);
        } else {
            EXPECT_LT(m.pcm->value, 0.0f);
            EXPECT_GT(m.pcm->value, -0.15f);
        }
        m.pcm->OnFinishPress();
        // The overshoot is cut off on release, which gives the player a short span of time to hit
        // exactly full or exactly empty.
        EXPECT_FLOAT_EQ(m.pcm->playerMovement->ratio, full ? 1.0f : 0.0f);
        EXPECT_TRUE(game::BadLogic::playing);
        EXPECT_TRUE(m.pcm->playerMovement->checking);
    }
}

TEST(PlayerControlManager, ReleasingInThePressFrameLaunchesWithNothing) {
    MainScene m;
    m.pcm->OnStartPress();
    // No frame has passed since the press, so the charge has not moved from zero.
    m.pcm->OnFinishPress();
    EXPECT_FLOAT_EQ(m.pcm->playerMovement->ratio, 0.0f);
}

TEST(PlayerControlManager, PosesWrapBothWays) {
    MainScene m;
    const int n = m.pcm->maxIndexPose;
    // With a single pose both wraps would land on index 0 and prove nothing.
    ASSERT_GE(n, 2);
    m.pcm->PrevPose();
    EXPECT_EQ(m.pcm->currentIndexPose, n - 1);
    m.t.frame();
    m.pcm->NextPose();
    EXPECT_EQ(m.pcm->currentIndexPose, 0);
    m.t.frame();
    // Only the chosen pose's arrow shows, and exactly one doll is in the scene.
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(m.pcm->POSE[i].directionAddForce->gameObject().activeSelf(), i == 0) << i;
    }
    // Changing the pose brings in another doll, so a count of one means that the earlier ones are
    // gone.
    EXPECT_EQ(m.t.rt().findObjectsOfType<game::PlayerMovement>().size(), 1u);
}

TEST(PlayerControlManager, EverySecondResetAsksForTheResetAdvert) {
    MainScene m;
    // Drops requests logged by the load or by earlier tests, so the counts below start from zero.
    engine::Log::clear();
    m.pcm->click_Reset();
    EXPECT_EQ(m.advertRequests(), 0);
    m.pcm->click_Reset();
    EXPECT_EQ(m.advertRequests(), 1);
    EXPECT_EQ(m.pcm->countads, 0);
    // The in-play reset asks exactly once from either count.
    m.pcm->click_ResetInGame();
    EXPECT_EQ(m.advertRequests(), 2);
    m.pcm->click_Reset();
    m.pcm->click_ResetInGame();
    // The two calls together add one request, from 2 to 3, and leave the count at 1.
    EXPECT_EQ(m.advertRequests(), 3);
    EXPECT_EQ(m.pcm->countads, 1);
    m.t.frame();
    EXPECT_EQ(m.t.rt().findObjectsOfType<game::PlayerMovement>().size(), 1u);
}

TEST(PlayerControlManager, AFullLaunchFliesScoresAndComesToRestWithTheCountdown) {
    MainScene m;
    m.pcm->OnStartPress();
    // 1.05 durations fall inside the span from 1 to 1.15, so the launch gets the full ratio.
    m.t.frames(static_cast<int>(1.05f * m.pcm->durationClick * 60));
    m.pcm->OnFinishPress();
    game::PlayerMovement* pm = m.pcm->playerMovement.get();
    auto* countdown = m.t.component<engine::Text>("Canvas/Countdown");
    ASSERT_NE(countdown, nullptr);
    std::string shown;
    bool wasFast = false;
    int frames = 0;
    // At most 40 seconds of frames, so a doll that never settles fails the check below and does
    // not hang the test.
    while (pm->checking && frames < 60 * 40) {
        m.t.frame();
        ++frames;
        wasFast = wasFast || pm->rg2d->velocity().length() > 10;
        // A digit stays up for many frames; it is added only when it differs from the last one
        // recorded, so 3, 3, 2, 2, 1 becomes "321".
        if (countdown->enabled() &&
            countdown->text != (shown.empty() ? "" : shown.substr(shown.size() - 1))) {
            shown += countdown->text;
        }
    }
    EXPECT_TRUE(wasFast);
    EXPECT_FALSE(pm->checking) << "the run never ended";
    EXPECT_TRUE(pm->setOnSidedown);  // it went loose once fast
    // Only the tail is compared, because a countdown that breaks off and starts over leaves
    // something like "32321".
    EXPECT_EQ(shown.substr(shown.size() >= 3 ? shown.size() - 3 : 0), "321");
    EXPECT_FALSE(game::BadLogic::playing);
    EXPECT_TRUE(m.t.logged("Run over: score"));
}

}  // namespace
