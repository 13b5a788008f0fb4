#include "app/ReplaySetup.h"

#include <charconv>

#include "app/ReplayText.h"

namespace app {

double ReplaySetup::secondsFrom(int64_t from) const {
    double sum = 0;
    for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < steps.size(); ++i) {
        if (steps[i]) sum += *steps[i];
    }
    return sum;
}

std::optional<ReplaySetup> replaySetupOf(const std::vector<ScriptEvent>& events) {
    using K = ScriptEvent::Kind;
    if (events.empty() || events.front().kind != K::Replay) return std::nullopt;
    ReplaySetup s;
    for (const ScriptEvent& e : events) {
        switch (e.kind) {
            case K::Option:
                if (e.name == "seed") {
                    std::from_chars(e.text.data(), e.text.data() + e.text.size(), s.seed);
                } else if (e.name == "game") {
                    s.game = e.text;
                } else if (e.name == "platform") {
                    s.platform = e.text;
                } else if (e.name == "size") {
                    parseReplaySize(e.text, s.width, s.height);
                } else if (e.name == "lang") {
                    s.lang = e.text;
                } else if (e.name == "date") {
                    s.date = e.text;
                } else if (e.name == "demo") {
                    s.demo = e.text == "1";
                } else if (e.name == "health-bars") {
                    s.healthBars = e.text == "1";
                } else if (e.name == "scene") {
                    s.scene = e.text;
                } else if (e.name == "host") {
                    s.hostConfig = e.text;
                }
                break;
            case K::Setting:
                if (e.method == "int") {
                    int32_t v = 0;
                    std::from_chars(e.text.data(), e.text.data() + e.text.size(), v);
                    s.settings.emplace_back(e.name, engine::SettingValue::ofInt(v));
                } else if (e.method == "float") {
                    // Kept as the double the store holds, so the copy reads back the same.
                    engine::SettingValue v;
                    v.kind = engine::SettingValue::Kind::Float;
                    std::from_chars(e.text.data(), e.text.data() + e.text.size(), v.f);
                    s.settings.emplace_back(e.name, v);
                } else {
                    s.settings.emplace_back(e.name, engine::SettingValue::ofText(e.text));
                }
                break;
            case K::DeviceLog:
                s.deviceLog.emplace_back(e.method == "error", e.text);
                break;
            case K::Step:
                s.steps.emplace_back(e.seconds);
                break;
            case K::Pause:
                s.steps.emplace_back(std::nullopt);
                break;
            default:
                break;
        }
    }
    return s;
}

std::string replayHeaderText(const ReplaySetup& s) {
    std::string out =
        "# ragduel replay: play it with ragduel --script FILE (headless: --headless) or watch it "
        "with ragduel --replay FILE\n0 replay 1\n";
    auto option = [&](const char* name, const std::string& value) {
        out += std::string("0 option ") + name + " " + encodeWord(value) + "\n";
    };
    option("seed", std::to_string(s.seed));
    option("game", s.game);
    option("platform", s.platform);
    option("size", std::to_string(s.width) + "x" + std::to_string(s.height));
    option("lang", s.lang);
    if (!s.date.empty()) option("date", s.date);
    option("demo", s.demo ? "1" : "0");
    option("health-bars", s.healthBars ? "1" : "0");
    if (!s.scene.empty()) option("scene", s.scene);
    if (s.hostConfig) option("host", *s.hostConfig);
    for (const auto& [error, text] : s.deviceLog) {
        out +=
            std::string("0 device-log ") + (error ? "error " : "info ") + encodeWord(text) + "\n";
    }
    for (const auto& [key, v] : s.settings) {
        out += "0 setting ";
        switch (v.kind) {
            case engine::SettingValue::Kind::Int:
                out += "int " + encodeWord(key) + " " + std::to_string(v.i);
                break;
            case engine::SettingValue::Kind::Float:
                out += "float " + encodeWord(key) + " " + formatDouble(v.f);
                break;
            case engine::SettingValue::Kind::Text:
                out += "text " + encodeWord(key) + " " + encodeWord(v.text);
                break;
        }
        out += "\n";
    }
    return out;
}

}  // namespace app
