/*
 * Runs the game binary headless with unusable options, data files and scripts, then checks the
 * exit code and the error text. Code 2 is expected when input is refused, 1 when a run cannot
 * write its output. The fixture puts a small start scene in a temporary asset tree, file() adds
 * further inputs beside it, and headless() builds the arguments that point the binary there. The
 * last test works on a successful run instead and reads the JSON dump to see what happened to its
 * messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/RunBinary.h"
#include "tests/support/TempAssets.h"

using nlohmann::json;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::TempAssets;

namespace {

// Counts newline characters, so a message without a final newline gives 0; a result of 1 also
// shows that the line was ended.
int lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("Start", R"({ "scene": "Start", "objects": [
            { "name": "Main Camera", "position": [0, 0, -10] } ] })");
    }
    // The settings directory lies inside the temporary tree, so runs within one test share it, and
    // separate tests do not.
    std::vector<std::string> headless(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--assets", assets.root().string(),
                                         "--settings", (assets.root() / "settings").string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    // Returns the full path, ready to be an option's value. Tests reuse a name such as s.txt for
    // consecutive runs.
    std::string file(const std::string& name, const std::string& text) const {
        assets.write(name, text);
        return (assets.root() / name).string();
    }
    // GoogleTest builds a new fixture object for each test, so files written by one test do not
    // reach the next.
    TempAssets assets;
};

TEST_F(BadInput, EveryBadOptionValueIsOneLineAndExitTwo) {
    // 300 bytes exceeds both the 250-byte name limit and the 200-byte cap on the message, so
    // echoing the name whole would fail the size check below.
    const std::string longName(300, 'n');
    struct Case {
        std::vector<std::string> args;
        const char* needle;
    };
    // Several values sit just past a limit: 1000000001 is one above the largest frame count,
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, and
    // 18446744073709551616 is 2^64, one above the largest seed. February 30 has a valid month and
    // a day below 32, so it is caught only by knowing the month's length.
    const Case cases[] = {
        {{"--frames", "1.5"}, "--frames: expected a whole number of frames from 0 to 1000000000"},
        {{"--frames", "1.0"}, "got \"1.0\""},
        {{"--frames", "1e3"}, "got \"1e3\""},
        {{"--frames", "1e30"}, "got \"1e30\""},
        {{"--frames", "nan"}, "got \"nan\""},
        {{"--frames", "-5"}, "--frames: expected"},
        {{"--frames", "9223372036854775808"}, "--frames: expected"},
        {{"--frames", "1000000001"}, "--frames: expected"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 2^64-1, got \"-1\""},
        {{"--seed", "18446744073709551616"}, "--seed: expected"},
        {{"--seed", "2^64"}, "--seed: expected"},
        {{"--size", "0x0"}, "--size: expected WxH such as 1280x720, each side from 16 to 16384"},
        {{"--size", "99999x720"}, "--size: expected"},
        {{"--size", "1280x"}, "--size: expected"},
        {{"--date", "2024-02-30"}, "--date: expected a date YYYY-MM-DD"},
        {{"--date", "2024-13-01"}, "--date: expected"},
        {{"--lang", "e"}, "--lang: expected a language code"},
        {{"--lang", "en;rm"}, "--lang: expected"},
        {{"--scene", longName}, "--scene: expected a name of at most 250 bytes"},
        {{"--assets", "/tmp/" + longName}, "--assets: expected a path whose names are at most"},
        {{"--assets", "/nonexistent-ragduel"}, "--assets: expected an existing directory"},
        {{"--script", "/nonexistent-ragduel.txt"}, "--script: expected an existing file"},
        {{"--font", "/nonexistent-ragduel.ttf"}, "--font: expected an existing font file"},
        {{"--dump", "/nonexistent-ragduel/d.json"}, "--dump: expected a file in an existing"},
        {{"--dump", "/tmp"}, "--dump: expected a file name, not a directory"},
        {{"--screenshot", "/nonexistent-ragduel/s.png"}, "--screenshot: expected a file in"},
        {{"--game", "golf"}, "--game"},
        {{"--nosuchoption"}, "nosuchoption"},
    };
    for (const Case& c : cases) {
        // Cases that test --assets must not go through headless(), which would put a second
        // --assets with a valid directory in front of the bad one.
        const bool ownAssets = c.args[0] == "--assets";
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "--headless");
        auto r = runGame(ownAssets ? args : headless(c.args));
        EXPECT_EQ(r.exitCode, 2) << c.needle << "\n" << r.err;
        EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_LT(r.err.size(), 200u) << "values are cut: " << r.err;
    }
}

TEST_F(BadInput, BadDataFilesAreOneLineAndExitTwo) {
    // 100000 opening and closing brackets are well-formed JSON, so the depth limit is the reason
    // for refusal. A parser that recursed once per level without a limit could exhaust the stack
    // here.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    struct Case {
        std::string hostFile;
        const char* needle;
    };
    // 1e400 is valid JSON syntax but exceeds the largest double, about 1.8e308. The message must
    // quote it as written in the file.
    const Case cases[] = {
        {deep, "nested deeper than 64 levels"},
        {R"({ "gift": 1e400 })", "gift: number out of range (1e400)"},
        {R"({ "gift": 1, "gift": 2 })", "gift: key given twice"},
    };
    for (const Case& c : cases) {
        auto r = runGame(headless({"--host", file("host.json", c.hostFile)}));
        EXPECT_EQ(r.exitCode, 2) << r.err;
        // Failure output is cut to 300 bytes because an echoed host file could run to 200000.
        EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err.substr(0, 300);
        EXPECT_EQ(lines(r.err), 1) << r.err.substr(0, 300);
    }
    // Takes the name of the scene from SetUp, so the default start-up arguments load it. It is
    // written on one line, hence the expected Start.json:1.
    assets.writeScene(
        "Start", R"({ "scene": "Start", "objects": [ { "name": "A", "position": [1e400, 0] } ] })");
    auto r = runGame(headless({}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Start.json:1: objects[0].position[0]: number out of range (1e400)"),
              std::string::npos)
        << r.err;
}

TEST_F(BadInput, ScriptsRefuseUnknownKeysAndDoNotEchoHugeWords) {
    // The first script line is valid, so the expected s.txt:2 shows that the error is tied to the
    // right line.
    auto r = runGame(headless({"--script", file("s.txt", "1 key escape\n2 key nosuchkey\n")}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("s.txt:2: unknown key \"nosuchkey\""), std::string::npos) << r.err;

    // 1 << 20 is 1048576 characters, well past 64 KiB (65536), so the length check must answer
    // before the word is looked up.
    r = runGame(headless({"--script", file("s.txt", "1 " + std::string(1 << 20, 'e') + "\n")}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("s.txt:1: line longer than 64 KiB"), std::string::npos);
    // 60004 characters stay under the 65536 limit, so this line gets as far as the event lookup.
    // The message must then leave out most of the 60000-letter word to stay below 300 bytes.
    r = runGame(headless({"--script", file("s.txt", "1 " + std::string(60000, 'e') + " x\n")}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("s.txt:1: unknown event"), std::string::npos);
    EXPECT_LT(r.err.size(), 300u);
}

// A run whose output could not be written must not look like a success.
TEST_F(BadInput, OutputsThatCannotBeWrittenFailTheRun) {
    // On Linux /dev/full can be opened but writes to it fail for lack of space, so the error
    // appears while writing, not when the options are checked.
    for (const char* option : {"--dump", "--screenshot"}) {
        auto r = runGame(headless({"--frames", "2", option, "/dev/full"}));
        EXPECT_EQ(r.exitCode, 1) << option << "\n" << r.err;
        EXPECT_NE(r.err.find(std::string("ragduel: ") + option + ": could not write /dev/full"),
                  std::string::npos)
            << r.err;
    }
    // The directory "gone" is not created. The path is inside a script, so the failure comes from
    // the run as code 1, unlike a bad --dump path, which is refused with 2.
    const std::string missing = (assets.root() / "gone" / "d.json").string();
    auto r =
        runGame(headless({"--frames", "3", "--script", file("s.txt", "1 dump " + missing + "\n")}));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("dump: could not write"), std::string::npos) << r.err;
    // The same setup without an output must succeed, which ties the failures above to the writing.
    EXPECT_EQ(runGame(headless({"--frames", "2"})).exitCode, 0);
}

// The host addresses an object by its exact name: a path-like name reaches nothing.
TEST_F(BadInput, HostMessagesMatchObjectNamesExactly) {
    const std::string dump = (assets.root() / "d.json").string();
    // No --assets here: the run uses the binary's default assets, not the fixture's scene.
    auto r = runGame({"--headless", "--settings", (assets.root() / "settings").string(), "--frames",
                      "4", "--dump", dump, "--script",
                      file("s.txt",
                           "1 host \"LoadScence/\" open_duelgame x\n"
                           "2 host \"/LoadScence\" open_duelgame x\n")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = json::parse(readFile(dump));
    // Counting the matches keeps the loop from passing when neither message was recorded.
    int tried = 0;
    for (auto& m : d["inbound"]) {
        if (m["object"] == "LoadScence/" || m["object"] == "/LoadScence") {
            ++tried;
            EXPECT_EQ(m["delivered"], false) << m.dump();
        }
    }
    EXPECT_EQ(tried, 2);
    for (auto& l : d["sceneLoads"]) EXPECT_NE(l["scene"], "duel") << "no game was opened";
}

}  // namespace
