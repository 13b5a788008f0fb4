#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The command line (see --help).
struct Options {
    bool headless = false;
    std::string game = "duel";         // duel | launch
    std::string platform = "desktop";  // desktop | android-sim
    uint64_t seed = 0;
    bool hasSeed = false;
    std::optional<int64_t> frames;
    std::string script;
    std::string dump;
    std::string screenshot;
    std::string settingsDir;
    int width = 1280, height = 720;
    std::string lang;
    std::string hostFile;
    bool demo = false;
    bool healthBars = false;  // with --demo: fight with health bars
    std::string scene;        // load this scene instead of the start-up scene
    std::string font;
    std::string date;  // YYYY-MM-DD, fixes the UTC date of a headless run
    std::string assets;
    std::string record;         // write a replay of the run here at exit
    bool replayWindow = false;  // --replay FILE: the script is a replay to watch in a window
};

// Parses argv. Returns the exit code to end with when the program should stop here (help,
// bad arguments: 0 or 2), nothing when it should run.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
