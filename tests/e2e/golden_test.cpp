#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Assets.h"
#include "tests/support/RunBinary.h"

using nlohmann::json;
using testing_support::readFile;
using testing_support::runGame;
using testing_support::tempPath;

namespace {

// The golden: a fixed seed and script through the menu into a fight, whose final state is
// reduced to what the game decides (every body's pose and motion, the scene and step counts,
// the match counters, the bars, the host calls and the stored settings) and hashed. The
// same-seed re-run test catches a run that differs from itself; this one catches a change
// that alters every run alike. Re-blessing is deliberate: set RAGDUEL_BLESS_GOLDEN=1, run this
// test, and say in the commit why the game's behaviour was meant to change.
constexpr const char* kBlessVariable = "RAGDUEL_BLESS_GOLDEN";

std::filesystem::path goldenDir() {
    return std::filesystem::absolute(engine::defaultAssetRoot()).parent_path() / "tests" / "e2e" /
           "data" / "golden";
}

const json* componentOf(const json& object, const std::string& type) {
    for (auto& c : object["components"]) {
        if (c["type"] == type) return &c;
    }
    return nullptr;
}

// What the game decided, without wall-clock or presentation detail.
json decidedState(const json& dump) {
    json s;
    for (const char* k : {"scene", "frame", "fixedStep", "sceneFixedStep", "time"}) s[k] = dump[k];
    s["sceneLoads"] = dump["sceneLoads"];
    s["bodies"] = json::array();
    s["match"] = json::object();
    s["bars"] = json::object();
    for (auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (const json* rb = componentOf(o, "Rigidbody2D")) {
            const json& f = (*rb)["fields"];
            s["bodies"].push_back({path, o["activeInHierarchy"], o["position"], o["rotation"],
                                   f["velocity"], f["angularVelocity"], f["bodyType"]});
        }
        if (const json* gm = componentOf(o, "GameManager")) {
            const json& f = (*gm)["fields"];
            for (const char* k : {"OnePlayer", "map", "AiLevel", "weaponB", "weaponR", "HealthBar",
                                  "nombreParty", "GaucheVictory", "DroiteVictory", "SkinNumber"}) {
                s["match"][k] = f[k];
            }
        }
        if (const json* bar = componentOf(o, "barre")) s["bars"][path] = (*bar)["fields"]["Hp"];
    }
    s["hostCalls"] = json::array();
    for (auto& c : dump["hostCalls"])
        s["hostCalls"].push_back({c["frame"], c["method"], c["args"]});
    s["settings"] = dump["settings"];
    return s;
}

std::string fnv1a64(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

TEST(Golden, AFixedSeedAndScriptEndInTheCommittedState) {
    const std::filesystem::path dir = goldenDir();
    json golden = json::parse(readFile((dir / "golden.json").string()));
    const std::string work = tempPath("golden");
    std::filesystem::create_directories(work);
    auto r = runGame({"--headless", "--platform", "desktop", "--seed",
                      std::to_string(golden["seed"].get<int>()), "--frames",
                      std::to_string(golden["frames"].get<int>()), "--settings", work + "/settings",
                      "--script", (dir / "duel.txt").string(), "--dump", work + "/end.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json state = decidedState(json::parse(readFile(work + "/end.json")));
    std::filesystem::remove_all(work);
    ASSERT_EQ(state["scene"], "duel") << "the script no longer reaches the fight";
    const std::string text = state.dump(1);
    const std::string hash = fnv1a64(text);

    if (const char* bless = std::getenv(kBlessVariable); bless && std::string(bless) == "1") {
        golden["hash"] = hash;
        std::ofstream(dir / "golden.json") << golden.dump(2) << "\n";
        std::ofstream(dir / "state.json") << text << "\n";
        GTEST_SKIP() << "re-blessed " << (dir / "golden.json").string() << " with " << hash;
    }
    if (hash == golden["hash"]) return;
    const std::string got = tempPath("golden-state") + ".json";
    std::ofstream(got) << text << "\n";
    ADD_FAILURE() << "the golden run's final state changed: hash " << hash << ", committed "
                  << golden["hash"].get<std::string>() << ".\nCompare " << got << " with "
                  << (dir / "state.json").string()
                  << ".\nIf the change of behaviour is intended, re-bless with " << kBlessVariable
                  << "=1 build/release/ragduel_tests --gtest_filter='Golden.*' and give the "
                     "reason in the commit.";
}

}  // namespace
