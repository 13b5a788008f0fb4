/*
 * Checks the replay text format from both ends: what the recorder writes must parse back to equal
 * values, and malformed lines must be refused with their position. The word encoding is tested
 * first, since free text in settings, key names and host messages has to fit a format split by
 * spaces. The round trip then sends a header, time steps and inputs through ReplayRecorder,
 * parseScript and replaySetupOf. The last test makes sure that scripts without a replay header
 * still parse as plain input.
 */
#include <gtest/gtest.h>

#include "app/ReplayRecorder.h"
#include "app/ReplaySetup.h"
#include "app/ReplayText.h"
#include "app/Script.h"

namespace {

using app::ScriptEvent;
using K = ScriptEvent::Kind;

// The samples include what could break a line-based format: spaces, quotes, a comment sign, text
// that already looks like an escape, control characters and non-ASCII text.
TEST(ReplayFile, FreeTextSurvivesAsOneWord) {
    for (const std::string text : {"", "plain", "left shift", "\"", "#", "%41", "a\tb\r\n",
                                   "{\"isGather\": false}", "蓝方获胜"}) {
        const std::string word = app::encodeWord(text);
        EXPECT_EQ(word.find(' '), std::string::npos) << text;
        EXPECT_EQ(word.find('#'), std::string::npos) << text;
        // A word of two bare quotes stands for empty text, so it is handed to decodeWord as an
        // empty string.
        const auto back = app::decodeWord(word == "\"\"" ? "" : word);
        // Stops the test here on failure, because the next check dereferences the result.
        ASSERT_TRUE(back) << word;
        EXPECT_EQ(*back, text);
    }
    // An escape needs two hex digits: the first sample is cut short and the second has letters
    // outside the hex range.
    EXPECT_FALSE(app::decodeWord("%4"));
    EXPECT_FALSE(app::decodeWord("%zz"));
}

// What the recorder writes reads back as the same calls, header included.
TEST(ReplayFile, ARecordingParsesBackIntoTheCallsItSaw) {
    // Values are picked at the edges: the seed is the largest unsigned 64-bit number, which a
    // signed parse would lose, the date is a leap day, and the texts hold spaces, quotes and a
    // comment sign.
    app::ReplaySetup head;
    head.seed = 18446744073709551615u;
    head.platform = "android-sim";
    head.width = 1179;
    head.height = 2556;
    head.lang = "zh";
    head.date = "2024-02-29";
    head.hostConfig = "{ \"isGather\": false, \"gift\": \"a b\" }";
    // One setting of each type. 0.1f has no exact binary form, so the equality check below passes
    // only if enough digits are written.
    head.settings = {{"COIN", engine::SettingValue::ofInt(-5)},
                     {"High Score", engine::SettingValue::ofFloat(0.1f)},
                     {"curDayKey", engine::SettingValue::ofText("2024/2/29 #1")}};
    head.deviceLog = {{true, "audio: no device"}};
    app::ReplayRecorder rec(head);
    using IK = engine::InputEvent::Kind;
    rec.beginFrame(0);
    // The second value depends on the kind: a width here, a finger id or a mouse button in the
    // events below.
    rec.input({IK::ScreenSize, 1180, {}, false, 2550, {}});
    rec.input({IK::FingerDown, 12, {0.1f, 2555.75f}, false, 0, {}});
    rec.input({IK::KeyDown, 0, {}, false, 0, "left shift"});
    rec.endFrame(0.0123456789);
    rec.beginFrame(1);
    // A frame without a time step must still take its place in the list, or the step of frame 2
    // would move to index 1.
    rec.endFrame(std::nullopt);
    rec.beginFrame(2);
    // Centred but held: the position alone could not tell this from a free stick, so the flag has
    // to be recorded.
    rec.input({IK::Stick, 1, {0, 0}, true, 0, {}});
    rec.input({IK::MouseUp, 2, {-3.5f, 1e-7f}, false, 0, {}});
    rec.hostMessage({"My Ads", "OnRewardCallBack", "{\"ok\": true}"});
    rec.date({2024, 3, 1});
    rec.endFrame(1.0 / 3.0);

    const auto events = app::parseScript(rec.text(), "r.txt");
    const auto setup = app::replaySetupOf(events);
    // The checks below dereference setup, so the test cannot go on without it.
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->seed, head.seed);
    EXPECT_EQ(setup->platform, "android-sim");
    EXPECT_EQ(setup->width, 1179);
    EXPECT_EQ(setup->date, "2024-02-29");
    EXPECT_EQ(setup->hostConfig, head.hostConfig);
    EXPECT_EQ(setup->settings, head.settings);
    EXPECT_EQ(setup->deviceLog, head.deviceLog);
    ASSERT_EQ(setup->steps.size(), 3u);
    // Compared exactly, not within a tolerance: a replay has to use the very same doubles, 1.0 /
    // 3.0 included.
    EXPECT_EQ(setup->steps[0], 0.0123456789);
    EXPECT_FALSE(setup->steps[1]);
    EXPECT_EQ(setup->steps[2], 1.0 / 3.0);

    // Leaves out header lines and time steps, so what remains is the three inputs of frame 0 and
    // the four of frame 2, in the order they were recorded.
    std::vector<const ScriptEvent*> input;
    for (auto& e : events) {
        if (e.kind != K::Replay && e.kind != K::Option && e.kind != K::Setting &&
            e.kind != K::DeviceLog && e.kind != K::Step && e.kind != K::Pause)
            input.push_back(&e);
    }
    // Guards the fixed indexes used below.
    ASSERT_EQ(input.size(), 7u);
    EXPECT_EQ(input[0]->kind, K::Screen);
    EXPECT_EQ(input[0]->width, 1180);
    EXPECT_EQ(input[1]->kind, K::FingerDown);
    EXPECT_EQ(input[1]->finger, 12);
    EXPECT_EQ(input[1]->x, 0.1f);
    EXPECT_EQ(input[1]->y, 2555.75f);
    EXPECT_EQ(input[2]->name, "left shift");
    EXPECT_EQ(input[3]->kind, K::Stick);
    EXPECT_TRUE(input[3]->held) << "a stick held at the centre stays held";
    EXPECT_EQ(input[4]->kind, K::MouseUp);
    EXPECT_EQ(input[4]->finger, 2);
    // A very small coordinate must come back as the same float and not be rounded to zero.
    EXPECT_EQ(input[4]->y, 1e-7f);
    EXPECT_EQ(input[5]->kind, K::HostMessage);
    EXPECT_EQ(input[5]->name, "My Ads");
    EXPECT_EQ(input[5]->text, "{\"ok\": true}");
    // The date change belongs to frame 2 and is separate from the header's date; month and day
    // come back padded to two digits.
    EXPECT_EQ(input[6]->kind, K::Date);
    EXPECT_EQ(input[6]->frame, 2);
    EXPECT_EQ(input[6]->text, "2024-03-01");
}

// Each case puts one bad line in a short script and names part of the expected message, starting
// with the file name and the line number counted from 1.
TEST(ReplayFile, ABadLineIsRefusedWithTheFileAndLine) {
    struct Case {
        const char* text;
        const char* needle;
    };
    // Some cases sit just past a limit: 4294967296 is 2^32, one more than 32 bits can hold, and
    // the size 0x720 is a width of zero, not a hex number. Time steps must come one per frame in
    // order, so after the step of frame 0 both a step for frame 2 and a second pause for frame 0
    // are refused.
    const Case cases[] = {
        {"0 dt 0.016\n", "r.txt:1: \"dt\" belongs to a replay"},
        {"0 option seed 1\n", "r.txt:1: \"option\" belongs to a replay"},
        {"0 tap 1 2\n0 replay 1\n", "r.txt:2: \"replay\" is the first line"},
        {"0 replay 2\n", "r.txt:1: unknown replay version"},
        {"0 replay 1\n0 option speed 3\n", "r.txt:2: unknown option \"speed\""},
        {"0 replay 1\n0 option size 0x720\n", "r.txt:2: expected a size WxH"},
        {"0 replay 1\n0 option seed -1\n", "r.txt:2: expected a seed"},
        {"0 replay 1\n5 option game duel\n", "r.txt:2: \"option\" lines are at frame 0"},
        {"0 replay 1\n0 setting bool K 1\n", "r.txt:2: expected int, float or text"},
        {"0 replay 1\n0 setting int K 4294967296\n", "r.txt:2: expected a 32-bit integer"},
        {"0 replay 1\n0 setting text K %G1\n", "r.txt:2: malformed %XX escape"},
        {"0 replay 1\n0 dt 0.1\n2 dt 0.1\n", "r.txt:3: expected the time step of frame 1"},
        {"0 replay 1\n0 dt 0.1\n0 pause\n", "r.txt:3: expected the time step of frame 1"},
        {"0 replay 1\n0 dt -0.1\n", "r.txt:2: expected a time step"},
        {"0 replay 1\n0 dt nan\n", "r.txt:2: expected a time step"},
        {"0 replay 1\n0 mouse-down 3 1 2\n", "r.txt:2: expected a mouse button 0..2"},
        {"0 replay 1\n0 finger-up -1 1 2\n", "r.txt:2: expected a finger id"},
        {"0 replay 1\n0 date 2024-13-01\n", "r.txt:2: expected a date"},
        {"0 replay 1\n0 screen 0 720\n", "r.txt:2: expected a width"},
        {"0 replay 1\n0 stick left 0 0 maybe\n", "r.txt:2: expected held or free"},
        {"0 replay 1\n0 host-message A M\n", "r.txt:2: expected: <frame> host-message"},
    };
    for (const Case& c : cases) {
        try {
            app::parseScript(std::string(c.text), "r.txt");
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const app::ScriptError& e) {
            // Looks for the needle anywhere in the message, so the wording after it may change
            // freely.
            EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos)
                << e.what() << " (wanted " << c.needle << ")";
        }
    }
}

// Without a held or free word the position decides: 0.5 on one axis counts as held, the centre as
// free. With no replay line there is no setup to return.
TEST(ReplayFile, OrdinaryScriptsKeepTheirMeaning) {
    const auto events = app::parseScript(
        std::string(
            "5 stick left 0.5 0\n6 stick right 0 0\n7 host \"Ads\" OnRewardCallBack true\n"),
        "s.txt");
    EXPECT_FALSE(app::replaySetupOf(events));
    EXPECT_TRUE(events[0].held);
    EXPECT_FALSE(events[1].held);
    EXPECT_EQ(events[2].text, "true");
}

}  // namespace
