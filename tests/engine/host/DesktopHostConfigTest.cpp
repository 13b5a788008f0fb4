#include "engine/host/DesktopHostConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/host/HostConfigError.h"

namespace engine {
namespace {

using ::testing::StartsWith;

std::string errorOf(const std::string& text) {
    try {
        DesktopHostConfig::parse(text, "host.json", {});
    } catch (const HostConfigError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(HostBridgeConfig, AbsentKeysKeepTheAppsDefaults) {
    DesktopHostConfig defaults;
    defaults.openGame = OpenGame::Launch;  // from --game launch
    const auto config = DesktopHostConfig::parse("{}", "host.json", defaults);
    EXPECT_TRUE(config.isGather);
    EXPECT_TRUE(config.isDuelMenu);
    EXPECT_EQ(config.openGame, OpenGame::Launch);
    EXPECT_EQ(config.rewardAnswer, "true");
    EXPECT_EQ(config.gift, HostValue::Int(0));
    EXPECT_EQ(config.rewardObject, "MyAdSDKManger");
    EXPECT_EQ(config.loaderObject, "LoadScence");
}

TEST(HostBridgeConfig, ReadsEveryKeyWithCommentsAllowed) {
    const auto config = DesktopHostConfig::parse(R"({
        // a phone that does not take charge
        "isGather": false,
        "isDuelMenu": false,
        "openGame": null,      /* never opens a game */
        "rewardAnswer": null,
        "gift": "granted",
        "rewardObject": "Ads",
        "loaderObject": "Loader"
    })",
                                                 "host.json", {});
    EXPECT_FALSE(config.isGather);
    EXPECT_FALSE(config.isDuelMenu);
    EXPECT_EQ(config.openGame, OpenGame::None);
    EXPECT_EQ(config.rewardAnswer, std::nullopt);
    EXPECT_EQ(config.gift, HostValue::Text("granted"));
    EXPECT_EQ(config.rewardObject, "Ads");
    EXPECT_EQ(config.loaderObject, "Loader");
}

TEST(HostBridgeConfig, GiftTakesAnyScalarTheHostCanBox) {
    struct Case {
        const char* json;
        std::optional<HostValue> gift;
    };
    const std::vector<Case> cases = {
        {"5", HostValue::Int(5)},
        {"-3", HostValue::Int(-3)},
        {"2147483647", HostValue::Int(2147483647)},
        {"7.0", HostValue::Int(7)},
        {"true", HostValue::Bool(true)},
        {"\"1\"", HostValue::Text("1")},
        {"null", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto config =
            DesktopHostConfig::parse(std::string(R"({"gift": )") + c.json + "}", "host.json", {});
        EXPECT_EQ(config.gift, c.gift) << c.json;
    }
}

TEST(HostBridgeConfig, ABadFileIsOneLineNamingTheFileAndTheKey) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"isGather": "x"})", R"(host.json: isGather: expected bool, got "x")"},
        {R"({"isDuelMenu": 1})", "host.json: isDuelMenu: expected bool, got 1"},
        {R"({"openGame": "fight"})",
         R"(host.json: openGame: expected "duel", "launch" or null, got "fight")"},
        {R"({"openGame": true})",
         R"(host.json: openGame: expected "duel", "launch" or null, got true)"},
        {R"({"rewardAnswer": true})", "host.json: rewardAnswer: expected text or null, got true"},
        {R"({"gift": 1.5})",
         "host.json: gift: expected a 32-bit integer, bool, text or null, got 1.5"},
        {R"({"gift": 4294967296})",
         "host.json: gift: expected a 32-bit integer, bool, text or null, got 4294967296"},
        {R"({"gift": -2147483649})",
         "host.json: gift: expected a 32-bit integer, bool, text or null, got -2147483649"},
        {R"({"gift": [1]})",
         "host.json: gift: expected a 32-bit integer, bool, text or null, got [1]"},
        {R"({"rewardObject": ""})",
         R"(host.json: rewardObject: expected a non-empty object name, got "")"},
        {R"({"loaderObject": 3})",
         "host.json: loaderObject: expected a non-empty object name, got 3"},
        {R"({"isGather": true, "colour": 1})",
         R"(host.json: "colour": unknown key (known: isGather, isDuelMenu, openGame, )"
         "rewardAnswer, gift, rewardObject, loaderObject)"},
        {R"({"isGather": true, "isGather": false})", "host.json: isGather: key given twice"},
        {"[true]", "host.json: expected an object at the top level, got [true]"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

TEST(HostBridgeConfig, BadJsonNamesTheLineItBreaksOn) {
    struct Case {
        std::string text;
        std::string prefix;
    };
    const std::vector<Case> cases = {
        {"{\n  \"isGather\": tru\n}", "host.json: line 2: invalid JSON: "},
        {"{\n  \"isGather\": true,\n}", "host.json: line 3: invalid JSON: "},
        {"// only a comment\n", "host.json: line 2: invalid JSON: "},
        {"{\n  \"rewardAnswer\": \"tr\nue\"\n}", "host.json: line 2: invalid JSON: "},
    };
    for (const auto& c : cases) {
        const std::string message = errorOf(c.text);
        EXPECT_THAT(message, StartsWith(c.prefix)) << c.text;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

class HostBridgeConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("ragduel-host-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string loadError(const std::filesystem::path& file) {
        try {
            DesktopHostConfig::load(file, {});
        } catch (const HostConfigError& e) {
            return e.what();
        }
        return "(no error)";
    }

    std::filesystem::path dir_;
};

TEST_F(HostBridgeConfigFile, LoadsAFileAndNamesItInErrors) {
    const auto good = dir_ / "good.json";
    std::ofstream(good) << R"({ "isDuelMenu": false })";
    EXPECT_FALSE(DesktopHostConfig::load(good, {}).isDuelMenu);

    const auto bad = dir_ / "bad.json";
    std::ofstream(bad) << R"({ "isDuelMenu": "no" })";
    EXPECT_EQ(loadError(bad), bad.string() + R"(: isDuelMenu: expected bool, got "no")");
}

TEST_F(HostBridgeConfigFile, AMissingOrUnreadableFileIsTheSameKindOfError) {
    const auto missing = dir_ / "missing.json";
    EXPECT_EQ(loadError(missing), missing.string() + ": cannot open: No such file or directory");
    EXPECT_EQ(loadError(dir_), dir_.string() + ": cannot read: is a directory");
    const auto empty = dir_ / "empty.json";
    { std::ofstream create(empty); }
    EXPECT_THAT(loadError(empty), StartsWith(empty.string() + ": line 1: invalid JSON: "));
}

TEST(HostBridgeConfig, GameNamesFromTheCommandLine) {
    EXPECT_EQ(DesktopHostConfig::gameFromText("duel"), OpenGame::Duel);
    EXPECT_EQ(DesktopHostConfig::gameFromText("launch"), OpenGame::Launch);
    EXPECT_EQ(DesktopHostConfig::gameFromText("Duel"), std::nullopt);
    EXPECT_EQ(DesktopHostConfig::gameFromText(""), std::nullopt);
}

}  // namespace
}  // namespace engine
