#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/reflect/JsonReader.h"

namespace app {
namespace {

// The longest frame count a run may ask for: about six months of play at 60 frames a second,
// and far from the end of the counters.
constexpr int64_t kMaxFrames = 1'000'000'000;
constexpr int kMinSide = 16, kMaxSide = 16384;
// A file name component may not exceed this on the file systems we run on.
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxPathBytes = 4096;

struct BadValue {
    std::string line;
};

// The value as it appears in an error line: quoted, cut, one line.
std::string shown(const std::string& value) {
    return engine::Json(engine::cutForMessage(value, 40))
        .dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

[[noreturn]] void bad(const char* option, const std::string& expected, const std::string& got) {
    throw BadValue{std::string("ragduel: ") + option + ": expected " + expected + ", got " +
                   shown(got)};
}

// Digits only: no sign, point, exponent or spaces, so "1.5", "1e3", "-1" and "nan" are refused
// rather than rounded.
template <class U>
bool wholeNumber(const std::string& s, U& out) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int64_t parseFrames(const std::string& s) {
    int64_t v = 0;
    if (!wholeNumber(s, v) || v > kMaxFrames)
        bad("--frames", "a whole number of frames from 0 to 1000000000", s);
    return v;
}

uint64_t parseSeed(const std::string& s) {
    uint64_t v = 0;
    if (!wholeNumber(s, v)) bad("--seed", "a whole number from 0 to 2^64-1", s);
    return v;
}

void parseSize(const std::string& s, int& w, int& h) {
    const std::string expected = "WxH such as 1280x720, each side from 16 to 16384";
    const size_t x = s.find('x');
    if (x == std::string::npos) bad("--size", expected, s);
    int64_t a = 0, b = 0;
    if (!wholeNumber(s.substr(0, x), a) || !wholeNumber(s.substr(x + 1), b) || a < kMinSide ||
        a > kMaxSide || b < kMinSide || b > kMaxSide) {
        bad("--size", expected, s);
    }
    w = static_cast<int>(a);
    h = static_cast<int>(b);
}

void checkDate(const std::string& s) {
    const std::string expected = "a date YYYY-MM-DD from 1970-01-01 to 9999-12-31";
    int y = 0, m = 0, d = 0;
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !wholeNumber(s.substr(0, 4), y) ||
        !wholeNumber(s.substr(5, 2), m) || !wholeNumber(s.substr(8, 2), d)) {
        bad("--date", expected, s);
    }
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > days[m - 1] + (m == 2 && leap ? 1 : 0))
        bad("--date", expected, s);
}

// A language code: two or three letters, optionally a region ("zh", "zh-CN", "pt_BR").
void checkLang(const std::string& s) {
    auto letters = [](const std::string& t, size_t lo, size_t hi) {
        if (t.size() < lo || t.size() > hi) return false;
        for (char c : t) {
            if (!std::isalnum(static_cast<unsigned char>(c))) return false;
        }
        return true;
    };
    const size_t sep = s.find_first_of("-_");
    const std::string lang = s.substr(0, sep);
    bool ok = letters(lang, 2, 3);
    for (char c : lang) ok = ok && std::isalpha(static_cast<unsigned char>(c));
    if (sep != std::string::npos) ok = ok && letters(s.substr(sep + 1), 2, 8);
    if (!ok) bad("--lang", "a language code such as en, zh or zh-CN", s);
}

// A name looked up under the asset root: short enough for any file system.
void checkName(const char* option, const std::string& s) {
    if (s.empty()) bad(option, "a name", s);
    if (s.size() > kMaxNameBytes - 5) bad(option, "a name of at most 250 bytes", s);
}

void checkPath(const char* option, const std::string& s) {
    if (s.empty()) bad(option, "a path", s);
    if (s.size() > kMaxPathBytes) bad(option, "a path of at most 4096 bytes", s);
    for (const auto& part : std::filesystem::path(s)) {
        if (part.native().size() > kMaxNameBytes)
            bad(option, "a path whose names are at most 255 bytes each", s);
    }
}

void checkDirectory(const char* option, const std::string& s) {
    checkPath(option, s);
    std::error_code ec;
    if (!std::filesystem::is_directory(s, ec)) bad(option, "an existing directory", s);
}

// A file the run will write: its folder must exist and the name must not be a folder. Whether
// it can be written is only known when it is, and a failure then is reported too.
void checkOutput(const char* option, const std::string& s) {
    checkPath(option, s);
    std::error_code ec;
    if (std::filesystem::is_directory(s, ec)) bad(option, "a file name, not a directory", s);
    std::filesystem::path parent = std::filesystem::path(s).parent_path();
    if (parent.empty()) parent = ".";
    if (!std::filesystem::is_directory(parent, ec))
        bad(option, "a file in an existing directory", s);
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
    std::string seed, frames, size;
    cli.add_option("--seed", seed,
                   "seed of the random generator, 0 to 2^64-1 (runs with one seed repeat)");
    cli.add_option("--frames", frames, "stop after N frames, 0 to 1000000000 (headless: 600)");
    cli.add_option("--script", o.script, "timed input events, one per line");
    cli.add_option("--dump", o.dump, "write the state dump (JSON) here at exit");
    cli.add_option("--screenshot", o.screenshot,
                   "write the last rendered frame here (PNG) at exit");
    cli.add_option("--settings", o.settingsDir,
                   "directory of the settings store (default: the user data dir)");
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
    cli.add_option("--record", o.record,
                   "write a replay of everything the run takes in here at exit (play it with "
                   "--script or --replay)");
    std::string replay;
    cli.add_option("--replay", replay,
                   "watch a replay in a window: its last 30 s at the recorded pace (keys: p "
                   "pause, . step, s slow motion)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // CLI11's own report adds a second line; ours stays at one.
        std::fprintf(stderr, "ragduel: %s\n", engine::cutForMessage(e.what(), 200).c_str());
        return 2;
    }
    try {
        if (cli.count("--seed")) {
            o.seed = parseSeed(seed);
            o.hasSeed = true;
        }
        if (cli.count("--frames")) o.frames = parseFrames(frames);
        if (cli.count("--size")) parseSize(size, o.width, o.height);
        if (cli.count("--date")) checkDate(o.date);
        if (cli.count("--lang")) checkLang(o.lang);
        if (cli.count("--scene")) checkName("--scene", o.scene);
        if (cli.count("--assets")) checkDirectory("--assets", o.assets);
        if (cli.count("--settings")) checkPath("--settings", o.settingsDir);
        if (cli.count("--script")) {
            checkPath("--script", o.script);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(o.script, ec))
                bad("--script", "an existing file", o.script);
        }
        if (cli.count("--replay")) {
            if (cli.count("--script")) bad("--replay", "no --script beside it", replay);
            checkPath("--replay", replay);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(replay, ec))
                bad("--replay", "an existing file", replay);
            o.script = replay;
            o.replayWindow = true;
        }
        if (cli.count("--record")) checkOutput("--record", o.record);
        if (cli.count("--host")) checkPath("--host", o.hostFile);
        if (cli.count("--font")) {
            checkPath("--font", o.font);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(o.font, ec))
                bad("--font", "an existing font file", o.font);
        }
        if (cli.count("--dump")) checkOutput("--dump", o.dump);
        if (cli.count("--screenshot")) checkOutput("--screenshot", o.screenshot);
    } catch (const BadValue& e) {
        std::fprintf(stderr, "%s\n", e.line.c_str());
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
