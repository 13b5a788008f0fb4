/*
 * Runs the whole program headless on small scenes written to temporary directories and judges it
 * by exit code, printed text and JSON dumps. One test checks the dump's contents for a known
 * scene, two check how bad input and usage errors are reported, and the last compares two runs
 * with the same seed. The local headless() joins the asset and settings paths to each test's own
 * options. A dump is parsed only after its run's exit code has been checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/RunBinary.h"
#include "tests/support/TempAssets.h"

using nlohmann::json;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::TempAssets;
using testing_support::tempPath;

namespace {

// The caller's TempAssets must outlive the run, since only paths into it are passed on.
std::vector<std::string> headless(const TempAssets& a, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--assets", a.root().string(), "--settings",
                                     (a.root() / "settings").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(Program, DumpsTheStateOfATinyScene) {
    TempAssets a;
    a.writeScene("Start", R"({ "scene": "Start", "objects": [
        { "name": "Main Camera", "position": [0, 0, -10] },
        { "name": "Box", "tag": "sol", "layer": 10, "position": [1, 2], "rotation": 45,
          "children": [ { "name": "Lid", "active": false } ] } ] })");
    // Outside the asset tree, so the test removes this file itself at the end.
    std::string dump = tempPath("dump") + ".json";
    auto r = runGame(headless(a, {"--frames", "10", "--dump", dump}));
    // Stops the test here on failure, because parsing a dump that was not written would only hide
    // the real error.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = json::parse(readFile(dump));
    for (const char* key :
         {"frame", "scene", "time", "unscaledTime", "timeScale", "fixedDeltaTime", "objects",
          "hostCalls", "log", "settings", "fixedStep", "sceneFixedStep", "sceneLoads", "statics",
          "sleeps", "audio", "platformCalls", "inbound", "physics"}) {
        EXPECT_TRUE(d.contains(key)) << key;
    }
    EXPECT_EQ(d["frame"], 10);
    EXPECT_EQ(d["scene"], "Start");
    EXPECT_EQ(d["fixedDeltaTime"], 0.02);
    // Fixed steps are counted apart from frames: 8 steps of 0.02 make 0.16 by the end of 10
    // frames.
    EXPECT_EQ(d["fixedStep"], 8);
    EXPECT_EQ(d["sceneLoads"][0]["scene"], "Start");
    // Stays null unless an object with the path Box/Lid is found, which the assertion after the
    // loop relies on.
    json lid;
    for (auto& o : d["objects"]) {
        if (o["path"] == "Box/Lid") lid = o;
    }
    ASSERT_FALSE(lid.is_null()) << "inactive objects are listed too";
    EXPECT_EQ(lid["active"], false);
    // Relies on the dump keeping scene order: Main Camera is 0 and Box is 1.
    json box = d["objects"][1];
    EXPECT_EQ(box["tag"], "sol");
    EXPECT_EQ(box["layer"], 10);
    // The scene gives two coordinates and the third comes out as 0. The JSON library compares
    // numbers by value, so 1 equals 1.0.
    EXPECT_EQ(box["position"], json({1, 2, 0}));
    EXPECT_EQ(box["rotation"], 45);
    // The stand-in opened the duel on the start-up scene's loader; nobody took the call here.
    EXPECT_EQ(d["inbound"][0]["method"], "open_duelgame");
    EXPECT_EQ(d["inbound"][0]["delivered"], false);
    std::filesystem::remove(dump);
}

TEST(Program, BadDataOrScriptExitsTwoWithOneLine) {
    struct Case {
        const char* scene;
        const char* script;  // null: no script
        const char* needle;
    };
    const Case cases[] = {
        {R"({ "scene": "Start", "objects": [ { "name": ] })", nullptr,
         "Start.json:1: malformed JSON"},
        {R"({ "scene": "Start", "objects": [ { "name": "A", "speed": 1 } ] })", nullptr,
         "objects[0].speed: unknown key"},
        {R"({ "scene": "Start", "objects": [ { "name": "A", "components": [ { "type": "Camera", "worldCamera": 1 } ] } ] })",
         nullptr, "objects[0].components[0]"},
        {R"({ "scene": "Start", "objects": [] })", "10 tap 1 2\n# fine\n20 tapp 3 4\n",
         ":3: unknown event \"tapp\""},
        {R"({ "scene": "Start", "objects": [] })", "x tap 1 2\n", ":1: expected a frame number"},
        {R"({ "scene": "Start", "objects": [] })", "5 tap-object \"Go\n",
         ":1: unterminated quoted name"},
        {R"({ "scene": "Start", "objects": [] })", "5 down 1 10\n",
         ":1: expected: <frame> down|move FINGER X Y"},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so a script from an earlier case cannot be picked up.
        TempAssets a;
        a.writeScene("Start", c.scene);
        std::vector<std::string> extra = {"--frames", "3"};
        if (c.script) {
            a.write("s.txt", c.script);
            extra.push_back("--script");
            extra.push_back((a.root() / "s.txt").string());
        }
        auto r = runGame(headless(a, extra));
        EXPECT_EQ(r.exitCode, 2) << c.needle << "\n" << r.err;
        EXPECT_NE(r.err.find(c.needle), std::string::npos) << r.err;
        // Exactly one newline: the message is a single, finished line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Program, UsageErrorsAndHelp) {
    // Help goes to standard output with code 0, while usage errors give 2.
    auto help = runGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* opt :
         {"--headless", "--game", "--platform", "--seed", "--frames", "--script", "--dump",
          "--screenshot", "--settings", "--size", "--lang", "--host", "--demo"}) {
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
    }
    EXPECT_EQ(runGame({"--headless", "--game", "golf"}).exitCode, 2);
    EXPECT_EQ(runGame({"--headless", "--size", "big"}).exitCode, 2);
    TempAssets a;
    // The JSON is well formed and the value is what gets refused, so the message has to name the
    // key.
    a.write("host.json", R"({ "isGather": "yes" })");
    auto r = runGame(headless(a, {"--host", (a.root() / "host.json").string()}));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("isGather"), std::string::npos) << r.err;
}

TEST(Program, SameSeedAndScriptGiveTheSameDump) {
    TempAssets a;
    a.writeScene(
        "Start",
        R"({ "scene": "Start", "objects": [ { "name": "Main Camera", "position": [0, 0, -10] } ] })");
    // The host line splits into the object Nobody, the method Hello and the text "there", which
    // the search at the end looks for.
    a.write("s.txt", "3 tap 100 100\n5 key escape\n7 host \"Nobody\" Hello there\n9 dump " +
                         (a.root() / "mid.json").string() + "\n");
    // Only the dump path differs between runs, so the dump text must not depend on it. Both runs
    // share the settings directory and write the same mid.json, so the second run's copy is the
    // one read below.
    auto run = [&](const std::string& dump) {
        auto r = runGame(headless(a, {"--seed", "9", "--frames", "20", "--script",
                                      (a.root() / "s.txt").string(), "--dump", dump}));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return readFile(dump);
    };
    std::string first = run((a.root() / "one.json").string());
    std::string second = run((a.root() / "two.json").string());
    // Two empty files would also compare equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    json mid = json::parse(readFile((a.root() / "mid.json").string()));
    EXPECT_EQ(mid["frame"], 10) << "a dump line captures the end of its frame";
    bool sawHello = false;
    // Searches the list instead of using a fixed index, as the start-up can add messages of its
    // own.
    for (auto& m : mid["inbound"]) sawHello |= m["method"] == "Hello" && m["text"] == "there";
    EXPECT_TRUE(sawHello);
}

}  // namespace
