#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/RunBinary.h"

using nlohmann::json;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::tempPath;

namespace {

// Long enough for well over 20 rounds of two computer fighters with health bars (a round with
// its restart pause takes 320 to 2200 frames with these seeds), short enough to stay cheap.
constexpr int kFrames = 18000;
constexpr int kRounds = 20;
// The round-end pause alone is about 3 s; two reloads closer than that mean a round that ended
// twice or a reload without a fight.
constexpr int kShortestRound = 180;

struct DemoRun {
    int exitCode = -1;
    std::string err;
    json dump;
};

// A fresh settings store every time: a prize skin won in one run changes what the next one
// draws, and the run must depend on the seed alone.
DemoRun demo(uint64_t seed) {
    const std::string dir = tempPath("combat-long-demo");
    std::filesystem::create_directories(dir);
    auto r = runGame({"--headless", "--demo", "--health-bars", "--seed", std::to_string(seed),
                      "--frames", std::to_string(kFrames), "--settings", dir + "/settings",
                      "--dump", dir + "/end.json"});
    DemoRun out{r.exitCode, r.err, nullptr};
    if (r.exitCode == 0) out.dump = json::parse(readFile(dir + "/end.json"));
    std::filesystem::remove_all(dir);
    return out;
}

std::vector<const json*> componentsOfType(const json& dump, const std::string& type) {
    std::vector<const json*> out;
    for (auto& o : dump["objects"]) {
        for (auto& c : o["components"]) {
            if (c["type"] == type) out.push_back(&c);
        }
    }
    return out;
}

// Every body's world position, in dump order.
std::vector<std::pair<std::string, json>> bodyPositions(const json& dump) {
    std::vector<std::pair<std::string, json>> out;
    for (auto& o : dump["objects"]) {
        for (auto& c : o["components"]) {
            if (c["type"] == "Rigidbody2D") out.emplace_back(o["path"], o["position"]);
        }
    }
    return out;
}

TEST(CombatLongDemo, TwentyRoundsInARowEachEndOnceAndBothSidesWin) {
    for (uint64_t seed : {4u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const DemoRun run = demo(seed);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
        const json& dump = run.dump;

        // The menu once (it makes the match settings), then nothing but fight-scene loads, one
        // per round.
        const json& loads = dump["sceneLoads"];
        ASSERT_GE(loads.size(), 2u);
        EXPECT_EQ(loads[0]["scene"], "Menu");
        std::vector<int> duelFrames;
        for (size_t i = 1; i < loads.size(); ++i) {
            EXPECT_EQ(loads[i]["scene"], "duel") << loads.dump();
            duelFrames.push_back(loads[i]["frame"]);
        }
        const int reloads = static_cast<int>(duelFrames.size()) - 1;
        ASSERT_GE(reloads, kRounds) << loads.dump();
        for (size_t i = 1; i < duelFrames.size(); ++i) {
            EXPECT_GE(duelFrames[i] - duelFrames[i - 1], kShortestRound)
                << "round " << i << " ended at frame " << duelFrames[i];
        }

        // One match settings object survives all the reloads and counts every round once.
        const auto managers = componentsOfType(dump, "GameManager");
        ASSERT_EQ(managers.size(), 1u);
        const json& gm = (*managers[0])["fields"];
        EXPECT_EQ(gm["HealthBar"], true);
        const int blue = gm["GaucheVictory"], red = gm["DroiteVictory"];
        // The run may stop inside a round-end pause: that round is counted, its reload not yet.
        EXPECT_GE(blue + red, reloads);
        EXPECT_LE(blue + red, reloads + 1);
        EXPECT_GE(blue, 1) << "two equal computer fighters: each side wins some rounds";
        EXPECT_GE(red, 1) << "two equal computer fighters: each side wins some rounds";

        // After all those rounds the fight in progress is sound: two bars in range, and every
        // body finite and inside the arena rather than flung away.
        const auto bars = componentsOfType(dump, "barre");
        ASSERT_EQ(bars.size(), 2u);
        for (const json* b : bars) {
            const json& hp = (*b)["fields"]["Hp"];
            ASSERT_TRUE(hp.is_number()) << b->dump();
            EXPECT_GE(hp.get<double>(), 0);
            EXPECT_LE(hp.get<double>(), 1);
        }
        const auto bodies = bodyPositions(dump);
        EXPECT_GE(bodies.size(), 26u) << "two fighters of 13 bodies each";
        // The fighters stay near the arena; the arena's own movers (the station's trains start
        // hundreds of units out and sweep through once a round) only need to be finite.
        for (auto& [path, p] : bodies) {
            ASSERT_TRUE(p[0].is_number() && p[1].is_number()) << path << " " << p.dump();
            if (path.rfind("Perso", 0) != 0) continue;
            EXPECT_LT(std::abs(p[0].get<double>()), 200) << path;
            EXPECT_LT(std::abs(p[1].get<double>()), 200) << path;
        }
    }
}

// The same seed plays the same twenty-odd rounds: same round ends, same winners, same poses at
// the end. A bug report or a replay depends on it.
TEST(CombatLongDemo, TheSameSeedPlaysTheSameRounds) {
    const DemoRun a = demo(7), b = demo(7);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_GE(a.dump["sceneLoads"].size(), static_cast<size_t>(kRounds + 2));
    EXPECT_EQ(a.dump["sceneLoads"], b.dump["sceneLoads"]);
    const json& ga = (*componentsOfType(a.dump, "GameManager").at(0))["fields"];
    const json& gb = (*componentsOfType(b.dump, "GameManager").at(0))["fields"];
    EXPECT_EQ(ga["GaucheVictory"], gb["GaucheVictory"]);
    EXPECT_EQ(ga["DroiteVictory"], gb["DroiteVictory"]);
    EXPECT_EQ(bodyPositions(a.dump), bodyPositions(b.dump));
    EXPECT_EQ(a.dump["hostCalls"], b.dump["hostCalls"]);
}

// Once a round has its result on screen, the hits of the pause before the restart leave both
// bars as they are: the winner's bar must not run out under the shown result.
TEST(CombatLongDemo, BarsHoldStillWhileARoundsResultIsShown) {
    const std::string dir = tempPath("combat-round-end");
    std::filesystem::create_directories(dir);
    constexpr int kEvery = 12, kUntil = 2400;
    {
        std::ofstream script(dir + "/dumps.txt");
        for (int f = kEvery; f < kUntil; f += kEvery)
            script << f << " dump " << dir << "/d" << f << ".json\n";
    }
    auto r = runGame({"--headless", "--demo", "--health-bars", "--seed", "4", "--frames",
                      std::to_string(kUntil), "--settings", dir + "/settings", "--script",
                      dir + "/dumps.txt"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // Bars seen while the end message is up, by round (the number of scene loads so far).
    std::map<size_t, std::vector<std::pair<int, std::vector<double>>>> shown;
    for (int f = kEvery; f < kUntil; f += kEvery) {
        const json d = json::parse(readFile(dir + "/d" + std::to_string(f) + ".json"));
        bool up = false;
        for (auto& o : d["objects"]) {
            if (o["name"] != "EndMessage" || !o["activeInHierarchy"].get<bool>()) continue;
            for (auto& c : o["components"]) up |= c["type"] == "SpriteRenderer" && c["enabled"];
        }
        if (!up) continue;
        std::vector<double> hp;
        for (const json* b : componentsOfType(d, "barre")) hp.push_back((*b)["fields"]["Hp"]);
        shown[d["sceneLoads"].size()].emplace_back(f, hp);
    }
    std::filesystem::remove_all(dir);

    int compared = 0;
    for (auto& [round, seen] : shown) {
        for (auto& [frame, hp] : seen) {
            EXPECT_EQ(hp, seen.front().second)
                << "round " << round << ": bars moved between frames " << seen.front().first
                << " and " << frame;
        }
        compared += static_cast<int>(seen.size()) - 1;
    }
    // A result stays up for about 3 s of the restart pause: well over a few dumps per round.
    EXPECT_GE(shown.size(), 2u) << "some rounds end within the run";
    EXPECT_GE(compared, 20);
}

}  // namespace
