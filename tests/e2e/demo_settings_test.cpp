#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "tests/support/RunBinary.h"

using nlohmann::json;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::tempPath;

namespace {

// Every row of the store in the directory, as text, for comparison.
std::string storeRows(const std::string& dir) {
    auto store = engine::SettingsStore::open(dir);
    std::string out;
    for (const auto& [key, v] : store->entries()) {
        out += key + " " + engine::settingKindName(v.kind) + " " + std::to_string(v.i) + " " +
               std::to_string(v.f) + " " + v.text + "\n";
    }
    return out;
}

// A long demo draws prizes at every round end; the player's store must come out of it as it
// went in, while the demo itself still sees the player's settings and its own draws.
TEST(DemoSettings, ALongDemoLeavesThePlayersStoreAsItFoundIt) {
    const std::string dir = tempPath("demo-settings");
    std::filesystem::create_directories(dir);
    {
        auto store = engine::SettingsStore::open(dir + "/settings");
        store->setInt("skin", 1);
        store->setInt("hasRated", 0);
        store->setInt("COIN", 250);
        store->setInt("MUSIC", 1);
    }
    const std::string before = storeRows(dir + "/settings");
    auto r = runGame({"--headless", "--demo", "--health-bars", "--seed", "5", "--frames", "6000",
                      "--settings", dir + "/settings", "--dump", dir + "/end.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = json::parse(readFile(dir + "/end.json"));
    bool drew = false;
    for (auto& w : d["settingsWrites"]) drew = drew || w["key"] == "skin";
    ASSERT_TRUE(drew) << "the demo won a prize, so there was something to keep out";
    EXPECT_EQ(d["settings"]["COIN"]["value"], 250) << "the demo reads the player's store";
    EXPECT_EQ(storeRows(dir + "/settings"), before);

    // Without a store the demo makes none.
    std::filesystem::remove_all(dir + "/fresh");
    auto fresh = runGame({"--headless", "--demo", "--frames", "60", "--settings", dir + "/fresh"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/fresh/" + engine::SettingsStore::kFileName));
    std::filesystem::remove_all(dir);
}

}  // namespace
