#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/RunBinary.h"

using nlohmann::json;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::tempPath;

namespace {

// The fields of the match settings object in a state dump, or null.
json gameManagerFields(const json& dump) {
    for (auto& o : dump["objects"]) {
        for (auto& c : o["components"]) {
            if (c["type"] == "GameManager" && o["path"] == "GameManager") return c["fields"];
        }
    }
    return nullptr;
}

std::vector<std::string> adPoints(const json& dump) {
    std::vector<std::string> out;
    for (auto& c : dump["hostCalls"]) {
        if (c["method"] == "showAd") out.push_back(c["args"][1]);
    }
    return out;
}

class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tempPath("menu-flow");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

TEST_F(MenuFlow, TapsThroughOnePlayerCustomisationIntoTheDuel) {
    std::ofstream(file("taps.txt"))
        << "# the stand-in opens the duel at frame 0; the menu is up half a second later\n"
           "40 tap-object \"Single\"\n"
           "50 tap-object \"WeaponBlue+\"\n"
           "55 tap-object \"WeaponBlue+\"\n"
           "60 tap-object \"skinB+\"\n"
           "65 tap-object \"map+\"\n"
           "70 tap-object \"AiLevel\"\n"
           "75 tap-object \"skinY-\"\n"
           "80 tap-object \"Outline Bleu\"\n"
           "85 dump " +
               file("menu.json") +
               "\n"
               "90 tap-object \"Go\"\n"
               "170 dump " +
               file("duel.json") + "\n";
    auto r = runGame({"--headless", "--seed", "3", "--frames", "172", "--settings",
                      file("settings"), "--script", file("taps.txt"), "--dump", file("end.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("is not on screen"), std::string::npos) << r.err;

    json menu = json::parse(readFile(file("menu.json")));
    EXPECT_EQ(menu["scene"], "Menu");
    json gm = gameManagerFields(menu);
    ASSERT_FALSE(gm.is_null());
    EXPECT_EQ(gm["OnePlayer"], true);
    EXPECT_EQ(gm["Survival"], false);
    EXPECT_EQ(gm["CharCustomize"], true);
    EXPECT_EQ(gm["weaponB"], 2);
    EXPECT_EQ(gm["player1Skin"], 1);
    EXPECT_EQ(gm["skinColor"], json({0.8, 0.8, 0.8, 1}));
    EXPECT_EQ(gm["map"], 22);
    EXPECT_EQ(gm["AiLevel"], 2);
    EXPECT_EQ(gm["player2Te"], "电脑Lv2");
    EXPECT_EQ(gm["player2Skin"], 14);
    EXPECT_EQ(gm["Outline1"], true);
    EXPECT_EQ(gm["HealthBar"], false);
    for (auto& o : menu["objects"]) {
        if (o["path"] == "Player Gauche/Text B weapon") {
            EXPECT_EQ(o["components"][0]["fields"]["text"], "锤");
        }
        if (o["path"] == "Player Droite/Text Player2") {
            EXPECT_EQ(o["components"][0]["fields"]["text"], "电脑Lv2");
        }
    }

    json duel = json::parse(readFile(file("duel.json")));
    EXPECT_EQ(duel["scene"], "duel");
    gm = gameManagerFields(duel);
    ASSERT_FALSE(gm.is_null()) << "the match settings object came along";
    EXPECT_EQ(gm["weaponB"], 2);
    EXPECT_EQ(gm["map"], 22);
    EXPECT_EQ(gm["HealthBar"], true) << "arena 22 forces health bars";
    EXPECT_EQ(gm["nombreParty"], 0);
    EXPECT_EQ(gm["GaucheVictory"], 0);
    EXPECT_EQ(gm["CharCustomize"], false);
    std::vector<std::string> loads;
    for (auto& l : duel["sceneLoads"]) loads.push_back(l["scene"]);
    EXPECT_EQ(loads, (std::vector<std::string>{"Start", "Menu", "duel"}));
    // "Go" pressed in frame 90: the countdown's 39th step is within 40 to 50 frames later.
    int64_t duelFrame = duel["sceneLoads"][2]["frame"];
    EXPECT_GE(duelFrame, 130);
    EXPECT_LE(duelFrame, 140);
    auto points = adPoints(duel);
    ASSERT_GE(points.size(), 3u);
    EXPECT_EQ(points[0], "bannergame");
    EXPECT_EQ(points[1], "intervalsinglemode");
    EXPECT_NE(std::find(points.begin(), points.end(), "intervalstartbtn"), points.end());
    ASSERT_EQ(duel["sleeps"].size(), 1u);
    EXPECT_EQ(duel["sleeps"][0]["ms"], 1500);
}

TEST_F(MenuFlow, GermanFirstStartAsksForConsentAndKeepsTheAnswer) {
    std::ofstream(file("consent.txt")) << "60 tap-object \"AcceptGDPR\"\n"
                                          "70 dump " +
                                              file("after.json") + "\n";
    auto r = runGame({"--headless", "--lang", "de", "--frames", "72", "--settings",
                      file("settings"), "--script", file("consent.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json d = json::parse(readFile(file("after.json")));
    EXPECT_EQ(d["settings"]["Eu"]["value"], 1);
    EXPECT_EQ(d["settings"]["PersoAd"]["value"], 1);
    for (auto& o : d["objects"]) {
        if (o["path"] == "Gdp") {
            EXPECT_EQ(o["active"], false);
        }
        if (o["path"] == "PrivacyButton") {
            EXPECT_EQ(o["active"], true) << "offered on the title page";
        }
    }
    // A later start with the stored answer: no panel by itself.
    auto again = runGame({"--headless", "--lang", "de", "--frames", "60", "--settings",
                          file("settings"), "--dump", file("later.json")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    json later = json::parse(readFile(file("later.json")));
    for (auto& o : later["objects"]) {
        if (o["path"] == "Gdp") {
            EXPECT_EQ(o["active"], false);
        }
    }
}

TEST_F(MenuFlow, OnThePhoneWithoutTheHostInChargeTheLoaderOpensTheGameItself) {
    std::ofstream(file("host.json")) << R"({ "isGather": false, "isDuelMenu": true })";
    auto r = runGame({"--headless", "--platform", "android-sim", "--host", file("host.json"),
                      "--frames", "100", "--settings", file("settings"), "--dump", file("d.json")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << "the phone build runs with its log silenced: " << r.err;
    json d = json::parse(readFile(file("d.json")));
    EXPECT_EQ(d["scene"], "Menu");
    ASSERT_GE(d["hostCalls"].size(), 4u);
    EXPECT_EQ(d["hostCalls"][0]["method"], "isGather");
    EXPECT_EQ(d["hostCalls"][1]["method"], "isDuelMenu");
    EXPECT_EQ(d["hostCalls"][2]["method"], "callBanner");
    EXPECT_EQ(d["sceneLoads"][1]["frame"], 91) << "1.5 s after the start-up scene";
    EXPECT_FALSE(d["log"].empty()) << "still captured for the dump";
}

TEST_F(MenuFlow, OffThePhoneTheStandInOpensTheGameItIsToldTo) {
    struct Case {
        const char* game;
        const char* method;
        const char* scene;
    };
    for (Case c :
         {Case{"duel", "open_duelgame", "Menu"}, Case{"launch", "open_launchgame", "Home"}}) {
        auto r = runGame({"--headless", "--game", c.game, "--frames", "40", "--settings",
                          file("settings"), "--dump", file("d.json")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        json d = json::parse(readFile(file("d.json")));
        EXPECT_EQ(d["scene"], c.scene) << c.game;
        ASSERT_FALSE(d["inbound"].empty());
        EXPECT_EQ(d["inbound"][0]["object"], "LoadScence");
        EXPECT_EQ(d["inbound"][0]["method"], c.method);
        EXPECT_EQ(d["inbound"][0]["delivered"], true);
        EXPECT_EQ(d["sceneLoads"][1]["frame"], 30) << "half a second after the host's call";
        EXPECT_EQ(d["statics"]["MyAdSDKManger"]["isGather"], true);
        EXPECT_EQ(d["statics"]["MyAdSDKManger"]["rewardActionPending"], false);
    }
}

}  // namespace

// The title page's quit button leads to the farewell page. On the desktop the program then ends
// by itself a moment later (exit 0, a "quit" platform call); on the phone the host closes the
// app, so the simulated phone stays on the page until the run's last frame.
TEST_F(MenuFlow, QuitLeadsToTheFarewellPageAndEndsTheDesktopProgram) {
    std::ofstream(file("quit.txt")) << "40 tap-object \"Quit\"\n";
    struct Case {
        const char* platform;
        bool ends;
    } cases[] = {{"desktop", true}, {"android-sim", false}};
    for (const Case& c : cases) {
        const std::string dump = file(std::string(c.platform) + ".json");
        auto r = runGame({"--headless", "--platform", c.platform, "--frames", "400", "--settings",
                          file("settings"), "--script", file("quit.txt"), "--dump", dump});
        ASSERT_EQ(r.exitCode, 0) << c.platform << ": " << r.err;
        json d = json::parse(readFile(dump));
        EXPECT_EQ(d["scene"], "Attention") << c.platform;
        bool quit = false;
        for (auto& call : d["platformCalls"]) quit = quit || call["call"] == "quit";
        EXPECT_EQ(quit, c.ends) << c.platform;
        if (c.ends) {
            // The tap's release (frame 41) leads to the page, which stays up for 1.5 s of
            // 1/60 s frames.
            EXPECT_GE(d["frame"], 41 + 90) << "the page is shown for a moment first";
            EXPECT_LE(d["frame"], 41 + 95);
        } else {
            EXPECT_EQ(d["frame"], 400);
        }
    }
}
