#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/RunBinary.h"

using nlohmann::json;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::tempPath;

namespace {

json componentFields(const json& dump, const std::string& path, const std::string& type) {
    for (auto& o : dump["objects"]) {
        if (o["path"] != path) continue;
        for (auto& c : o["components"]) {
            if (c["type"] == type) return c["fields"];
        }
    }
    return nullptr;
}

// Two computer fighters with health bars, seeded: rounds end, the winner's counter grows, and
// every round end asks for one interstitial before the fight scene reloads.
TEST(RoundDemo, ASeededHealthBarDemoPlaysRoundAfterRoundWithCountersAndRestarts) {
    const std::string dir = tempPath("round-demo");
    std::filesystem::create_directories(dir);
    auto r = runGame({"--headless", "--demo", "--health-bars", "--seed", "5", "--frames", "4200",
                      "--settings", dir + "/settings", "--dump", dir + "/end.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json dump = json::parse(readFile(dir + "/end.json"));
    std::filesystem::remove_all(dir);

    int reloads = 0;
    for (auto& l : dump["sceneLoads"]) reloads += l["scene"] == "duel";
    reloads -= 1;  // the first fight
    EXPECT_GE(reloads, 3) << dump["sceneLoads"].dump();

    const json gm = componentFields(dump, "GameManager", "GameManager");
    ASSERT_FALSE(gm.is_null());
    EXPECT_EQ(gm["HealthBar"], true);
    const int wins = gm["GaucheVictory"].get<int>() + gm["DroiteVictory"].get<int>();
    // The run may stop inside a round-end pause: that round is counted, its reload not yet.
    EXPECT_GE(wins, reloads);
    EXPECT_LE(wins, reloads + 1);

    int interstitials = 0;
    for (auto& c : dump["hostCalls"]) {
        interstitials += c["method"] == "showAd" && c["args"][1] == "intervalgameover";
    }
    EXPECT_EQ(interstitials, wins) << "one per round end";

    // The counters on screen move at the moment of a win, so they show every round counted,
    // the one whose reload is still to come included.
    const json left = componentFields(dump, "Canvas/ScoreGauche", "Text");
    const json right = componentFields(dump, "Canvas/ScoreDroite", "Text");
    ASSERT_FALSE(left.is_null());
    ASSERT_FALSE(right.is_null());
    const int shown =
        std::stoi(left["text"].get<std::string>()) + std::stoi(right["text"].get<std::string>());
    EXPECT_EQ(shown, wins);
}

}  // namespace
