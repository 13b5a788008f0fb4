#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/RunBinary.h"

using nlohmann::json;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::tempPath;

namespace {

std::filesystem::path goldenScript() {
    return std::filesystem::absolute(engine::defaultAssetRoot()).parent_path() / "tests" / "e2e" /
           "data" / "golden" / "duel.txt";
}

struct Work {
    std::filesystem::path dir = tempPath("replay");
    Work() { std::filesystem::create_directories(dir); }
    ~Work() { std::filesystem::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
};

// A windowed run with a real clock, driven through the menu into a fight by a script, recorded;
// its replay played headless ends in the very same dump.
TEST(Replay, AWindowedRunReplaysHeadlessToTheSameDump) {
    if (!testing_support::haveVirtualDisplay()) GTEST_SKIP() << "no xvfb-run";
    Work w;
    auto live = testing_support::runGameInWindow(
        {"--seed", "7", "--frames", "420", "--settings", w.at("settings"), "--script",
         goldenScript().string(), "--dump", w.at("live.json"), "--record", w.at("rec.txt")});
    ASSERT_EQ(live.exitCode, 0) << live.err;
    // The player's own store must not change when the replay runs: it gets another directory,
    // which must stay without a store.
    auto replay = runGame({"--headless", "--settings", w.at("untouched"), "--script",
                           w.at("rec.txt"), "--dump", w.at("replay.json")});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    // How far a real clock gets in 420 frames depends on the machine's load; the recording has
    // the script's input whatever the menu made of it.
    EXPECT_NE(readFile(w.at("rec.txt")).find(" stick right 1 0.3\n"), std::string::npos);
    EXPECT_EQ(readFile(w.at("live.json")), readFile(w.at("replay.json")));
    EXPECT_FALSE(std::filesystem::exists(w.at("untouched") + "/settings.db"));
}

// A headless recording that starts from a store with progress in it, takes a host message from
// the script and has its date followed: the replay rebuilds all of that without the store.
TEST(Replay, ARecordingCarriesItsSettingsHostMessagesAndOptions) {
    Work w;
    {
        std::ofstream s(w.at("steps.txt"));
        s << "3 host \"MyAdSDKManger\" OnRewardCallBack true\n"
             "40 tap-object \"Single\"\n50 tap-object \"Go\"\n140 stick right 1 0.3\n";
    }
    {
        auto store = engine::SettingsStore::open(w.at("settings"));
        store->setInt("COIN", 1234);
        store->setFloat("HighScore", 0.1f);
        store->setText("curDayKey", "2024/2/29");
    }
    auto live =
        runGame({"--headless", "--seed", "99", "--lang", "zh", "--size", "1000x700", "--platform",
                 "android-sim", "--frames", "300", "--settings", w.at("settings"), "--script",
                 w.at("steps.txt"), "--dump", w.at("live.json"), "--record", w.at("rec.txt")});
    ASSERT_EQ(live.exitCode, 0) << live.err;
    const std::string rec = readFile(w.at("rec.txt"));
    EXPECT_NE(rec.find("0 option seed 99\n"), std::string::npos);
    EXPECT_NE(rec.find("0 option size 1000x700\n"), std::string::npos);
    EXPECT_NE(rec.find("0 setting "), std::string::npos) << "the store's rows are in the header";
    EXPECT_NE(rec.find("3 host-message MyAdSDKManger OnRewardCallBack true\n"), std::string::npos);
    EXPECT_NE(rec.find(" finger-down 10 "), std::string::npos) << "taps arrive as fingers";
    // The command line of the replay cannot change what the recording fixed.
    auto replay = runGame({"--headless", "--seed", "1", "--lang", "de", "--script", w.at("rec.txt"),
                           "--dump", w.at("replay.json")});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(readFile(w.at("live.json")), readFile(w.at("replay.json")));
    const json d = json::parse(readFile(w.at("replay.json")));
    EXPECT_EQ(d["settings"]["COIN"]["value"], 1234);
}

TEST(Replay, WatchingSomethingThatIsNotAReplayIsRefused) {
    Work w;
    std::ofstream(w.at("plain.txt")) << "10 tap 1 2\n";
    auto r = runGame({"--headless", "--replay", w.at("plain.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("plain.txt:1: not a replay"), std::string::npos) << r.err;
    std::ofstream(w.at("bad.txt")) << "0 replay 1\n0 dt 0.02\n1 dt 0.02\n1 mouse-move x 3\n";
    r = runGame({"--headless", "--script", w.at("bad.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("bad.txt:4: expected a number"), std::string::npos) << r.err;
}

}  // namespace
