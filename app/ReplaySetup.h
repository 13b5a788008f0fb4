#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Script.h"
#include "engine/storage/SettingValue.h"

namespace app {

// What a replay's header fixes before its first frame: the options that shape the run, the
// rows of the settings store it started from, and the time step of every frame.
struct ReplaySetup {
    uint64_t seed = 0;
    std::string game = "duel";
    std::string platform = "desktop";
    int width = 1280, height = 720;
    std::string lang = "en";
    std::string date;  // YYYY-MM-DD before the first frame
    bool demo = false;
    bool healthBars = false;
    std::string scene;
    std::optional<std::string> hostConfig;  // the --host file's text
    std::vector<std::pair<std::string, engine::SettingValue>> settings;
    // What the window, sound and gamepad devices logged while they were set up: a replay logs
    // the same lines at the same point, so its log matches the run's whatever devices it has.
    std::vector<std::pair<bool, std::string>> deviceLog;  // (is an error, text)
    // One entry per frame: the time step the frame ran with, or none for a frame that only
    // polled.
    std::vector<std::optional<double>> steps;

    // Seconds of game time from frame `from` to the end.
    double secondsFrom(int64_t from) const;
};

// The setup of a parsed script that is a replay; none for an ordinary script.
std::optional<ReplaySetup> replaySetupOf(const std::vector<ScriptEvent>& events);

// The header lines of a recording ("0 replay 1", the options, the settings).
std::string replayHeaderText(const ReplaySetup& setup);

}  // namespace app
