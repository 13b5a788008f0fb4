#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>

namespace app {
namespace {
bool allDigits(const std::string& s, size_t minLen, size_t maxLen) {
    if (s.size() < minLen || s.size() > maxLen) return false;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"ragduel: rag-doll stick-figure duels and a rag-doll launch mode", "ragduel"};
    cli.add_flag("--headless", o.headless,
                 "no window and no audio device; a virtual clock advances 1/60 s a frame");
    cli.add_option("--game", o.game, "the game the desktop host opens: duel or launch")
        ->check(CLI::IsMember({"duel", "launch"}));
    cli.add_option("--platform", o.platform, "desktop, or android-sim to take the phone's paths")
        ->check(CLI::IsMember({"desktop", "android-sim"}));
    cli.add_option("--seed", o.seed, "seed of the random generator (runs with one seed repeat)");
    auto* frames = cli.add_option("--frames", "stop after N frames (headless default: 600)")
                       ->check(CLI::NonNegativeNumber);
    cli.add_option("--script", o.script, "timed input events, one per line")
        ->check(CLI::ExistingFile);
    cli.add_option("--dump", o.dump, "write the state dump (JSON) here at exit");
    cli.add_option("--screenshot", o.screenshot,
                   "write the last rendered frame here (PNG) at exit");
    cli.add_option("--settings", o.settingsDir,
                   "directory of the settings store (default: the user data dir)");
    std::string size;
    cli.add_option("--size", size, "window or offscreen size, WxH (default 1280x720)");
    cli.add_option("--lang", o.lang,
                   "device language code (de, en, zh, ...), overriding the system's");
    cli.add_option("--host", o.hostFile, "JSON configuration of the desktop host stand-in");
    cli.add_flag("--demo", o.demo, "both duel fighters played by the computer, round after round");
    cli.add_flag("--health-bars", o.healthBars, "with --demo: fight with health bars on");
    cli.add_option("--scene", o.scene, "load this scene directly instead of the start-up scene");
    cli.add_option("--font", o.font, "font file for all text (default: WenQuanYi Micro Hei)");
    cli.add_option("--date", o.date, "fix the UTC date of a headless run, YYYY-MM-DD");
    cli.add_option("--assets", o.assets, "asset directory (default: the game's own)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    o.hasSeed = cli.count("--seed") > 0;
    if (frames->count()) o.frames = frames->as<int64_t>();
    if (!size.empty()) {
        size_t x = size.find('x');
        std::string w = size.substr(0, x), h = x == std::string::npos ? "" : size.substr(x + 1);
        if (!allDigits(w, 2, 5) || !allDigits(h, 2, 5)) {
            std::fprintf(stderr, "ragduel: --size: expected WxH such as 1280x720, got \"%s\"\n",
                         size.c_str());
            return 2;
        }
        o.width = std::stoi(w);
        o.height = std::stoi(h);
    }
    const bool dateOk = o.date.size() == 10 && o.date[4] == '-' && o.date[7] == '-' &&
                        allDigits(o.date.substr(0, 4), 4, 4) &&
                        allDigits(o.date.substr(5, 2), 2, 2) &&
                        allDigits(o.date.substr(8, 2), 2, 2);
    if (!o.date.empty() && !dateOk) {
        std::fprintf(stderr, "ragduel: --date: expected YYYY-MM-DD, got \"%s\"\n", o.date.c_str());
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
