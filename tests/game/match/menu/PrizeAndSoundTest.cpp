/*
 * Checks the random prize draw with its on-screen notice, and how the volume of duel sources
 * follows the sound switch. The prize tests either copy the runtime's random generator to foretell
 * a draw or repeat the draw until it wins. Owned prizes are bits of one integer, which is also
 * written to the settings store. The volume tests replace the bare duel scene with one that holds
 * an effect and a music source.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/match/settings/GameManager.h"
#include "tests/game/match/menu/MenuFixture.h"

using game::GameManager;
using menu_fixture::gm;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

class Prizes : public ::testing::Test {
protected:
    void SetUp() override { menu_fixture::writeMenuAssets(assets); }
    TempAssets assets;
};

TEST_F(Prizes, OneDrawInFiveAwardsABitFromOneTo25AndStoresTheNewSet) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true, .seed = 7});
    t.load("Menu");
    t.frame();
    int awarded = 0, owned = 0, blank = 0;
    for (int round = 0; round < 400; ++round) {
        // The same generator, one draw ahead of the game: what the draw must come out as.
        engine::Random probe = t.rt().random();
        const bool wins = probe.intInclusive(0, 4) == 1;
        const int k = wins ? probe.intInclusive(1, 25) : 0;
        const int before = gm().SkinNumber;
        const size_t lines = engine::Log::lines().size();
        gm().AddSkinRandom();
        if (!wins) {
            ++blank;
            EXPECT_EQ(gm().SkinNumber, before);
            EXPECT_EQ(engine::Log::lines().size(), lines);
            continue;
        }
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 25);
        // A prize is one bit: drawing 3 adds 8 to the set. Adding works like setting the bit
        // because this branch has ruled out that it is already there.
        if (before & (1 << k)) {
            ++owned;
            EXPECT_EQ(gm().SkinNumber, before) << "an owned prize changes nothing";
            EXPECT_EQ(engine::Log::lines().back().text, "SKIN déja possédé");
        } else {
            ++awarded;
            EXPECT_EQ(gm().SkinNumber, before + (1 << k));
            // The fallback of -1 can't equal a real set, so a prize that was never stored fails
            // here.
            EXPECT_EQ(t.settings().getInt("skin", -1), before + (1 << k));
            EXPECT_EQ(engine::Log::lines().back().text, "New SKIN");
        }
    }
    EXPECT_GT(awarded, 10);
    EXPECT_GT(owned, 0);
    // 400 rounds give about 320 blanks and 80 wins. With just 25 bits to win, many of those wins
    // must repeat, which is what owned counts.
    EXPECT_GT(blank, 250);
    EXPECT_EQ(gm().SkinNumber & 1, 1) << "bit 0 is never drawn nor lost";
}

TEST_F(Prizes, AWinShowsTheNoticePlaysTheJingleAndInSurvivalHidesItTwoSecondsLater) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("Menu");
    t.frame();
    gm().Survival = true;
    t.rt().loadScene("duel");
    t.frame();
    // Roll until a prize not yet owned comes up.
    for (int i = 0; i < 500; ++i) {
        engine::Random probe = t.rt().random();
        // The second draw happens just after a winning first one, as in the game, so the copy
        // foretells the very prize AddSkinRandom will give.
        if (probe.intInclusive(0, 4) == 1 && !(gm().SkinNumber & (1 << probe.intInclusive(1, 25))))
            break;
        // Moves the real generator on by one draw, since the copy did not. The loop stops before
        // this line on a match, which leaves the winning draw for the game.
        t.rt().random().intInclusive(0, 4);
    }
    gm().AddSkinRandom();
    ASSERT_TRUE(t.logged("New SKIN"));
    auto* notice = gm().SkinWinAffiche->getComponent<engine::Image>();
    EXPECT_TRUE(notice->enabled());
    engine::Vec3 p = gm().SkinWinAffiche->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, -150.24f);
    EXPECT_FLOAT_EQ(p.y, -116.44f);
    auto& starts = t.rt().module<engine::AudioModule>()->starts();
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back().clip, "t_success");
    EXPECT_EQ(starts.back().source, "SoundEffect");
    // Two seconds at 60 frames a second is 120 frames, so the notice is checked on both sides of
    // that: still shown after 110, gone after 125.
    t.frames(110);
    EXPECT_TRUE(notice->enabled());
    t.frames(15);
    EXPECT_FALSE(notice->enabled());
}

TEST_F(Prizes, InADuelTheNoticeStaysUntilTheRoundRestarts) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("Menu");
    t.frame();
    t.rt().loadScene("duel");
    t.steps(2);
    // Which prize comes up does not matter here, so the draw is just repeated until a new one is
    // logged; the limit keeps a broken draw from looping forever.
    for (int i = 0; i < 500 && !t.logged("New SKIN"); ++i) gm().AddSkinRandom();
    ASSERT_TRUE(t.logged("New SKIN"));
    auto* notice = gm().SkinWinAffiche->getComponent<engine::Image>();
    t.steps(300);
    EXPECT_TRUE(notice->enabled());
    EXPECT_NE(gm().SkinWinAffiche->transform().localPosition().x, -150.24f) << "left where it is";
    // Loading the duel again stands for the round restart, and this is what takes the notice down:
    // 300 steps alone did not.
    t.rt().loadScene("duel");
    t.steps(2);
    EXPECT_FALSE(notice->enabled());
}

class DuelVolume : public ::testing::Test {
protected:
    void SetUp() override {
        menu_fixture::writeMenuAssets(assets);
        // Written after the shared assets so that this duel takes the place of the bare one, under
        // the same scene name.
        assets.writeScene("duel", R"({ "scene": "duel", "objects": [
          { "name": "Main Camera", "components": [ { "type": "Camera" } ] },
          { "name": "Hit", "components": [ { "type": "AudioSource", "playOnAwake": false }, { "type": "Sound" } ] },
          { "name": "Music", "components": [ { "type": "AudioSource", "playOnAwake": false },
                                             { "type": "SoundMusic", "VolumexD": 4 } ] } ] })");
    }
    TempAssets assets;
};

TEST_F(DuelVolume, EveryDuelSourceFollowsTheSoundSwitchInTheSameFrame) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .presentation = true});
    t.load("Menu");
    t.frame();
    t.rt().loadScene("duel");
    t.frame();
    auto* hit = t.find("Hit")->getComponent<engine::AudioSource>();
    auto* music = t.find("Music")->getComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(hit->volume(), 0.8f);
    // The music source divides the volume by its VolumexD: 0.8 / 4 is 0.2, while the effect plays
    // at the full 0.8.
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
    t.rt().beginFrame();
    // Pressed inside the frame, before its update runs, so both sources must already be silent
    // when that same frame ends.
    menu_fixture::press(t, "son", "son");
    t.rt().runFrame(1.0 / 60.0);
    EXPECT_EQ(hit->volume(), 0);
    EXPECT_EQ(music->volume(), 0);
    menu_fixture::press(t, "son", "son");
    t.frame();
    EXPECT_FLOAT_EQ(hit->volume(), 0.8f);
    EXPECT_FLOAT_EQ(music->volume(), 0.2f);
}

TEST(DuelVolumeData, AMusicDivisorOfZeroIsRefusedWithTheSceneLine) {
    TempAssets a;
    a.writeScene("S", R"({ "scene": "S", "objects": [
      { "name": "Music", "components": [ { "type": "SoundMusic", "VolumexD": 0 } ] } ] })");
    TestRuntime t({.assetRoot = a.root(), .physics = false});
    try {
        t.load("S");
        // Reached just when the load did not throw; FAIL ends the test here.
        FAIL() << "a divisor of 0 must not load";
    } catch (const std::exception& e) {
        // Looks for the field name so that a load failing for some other reason does not pass as
        // the refusal.
        EXPECT_NE(std::string(e.what()).find("VolumexD"), std::string::npos) << e.what();
    }
}

}  // namespace
