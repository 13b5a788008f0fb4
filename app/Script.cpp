#include "app/Script.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/ReplayText.h"
#include "engine/reflect/JsonReader.h"

namespace app {
namespace {

// What one script may ask for: far beyond any recorded session, and small enough that checking
// every line up front stays cheap.
constexpr std::size_t kMaxEvents = 1'000'000;
constexpr std::size_t kMaxLineBytes = 64 * 1024;

// A word of the script as it appears in an error line: cut and one line.
std::string shown(const std::string& word) {
    return engine::printableLine(word, 40);
}

// Key names are SDL's, lower case ("escape", "space", "r", "left"); the keyboard reports the
// same names, so a name SDL does not know could never be pressed.
bool knownKey(const std::string& name) {
    return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

// Splits a line into words; "double quoted" words may hold spaces. '#' outside quotes starts a
// comment.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& err) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                err = "unterminated quoted name";
                return false;
            }
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
                ++end;
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

bool toInt(const std::string& s, int64_t& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool toDouble(const std::string& s, double& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

bool toFloat(const std::string& s, float& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

}  // namespace

std::optional<std::string> checkReplayOption(const std::string& name, const std::string& value) {
    auto isFlag = [&] { return value == "0" || value == "1"; };
    if (name == "seed") {
        uint64_t v = 0;
        auto r = std::from_chars(value.data(), value.data() + value.size(), v);
        if (r.ec != std::errc() || r.ptr != value.data() + value.size())
            return "expected a seed 0 to 2^64-1, got \"" + shown(value) + "\"";
    } else if (name == "game") {
        if (value != "duel" && value != "launch") return "expected duel or launch";
    } else if (name == "platform") {
        if (value != "desktop" && value != "android-sim") return "expected desktop or android-sim";
    } else if (name == "size") {
        int w = 0, h = 0;
        if (!parseReplaySize(value, w, h))
            return "expected a size WxH, got \"" + shown(value) + "\"";
    } else if (name == "date") {
        if (!validDate(value)) return "expected a date YYYY-MM-DD, got \"" + shown(value) + "\"";
    } else if (name == "demo" || name == "health-bars") {
        if (!isFlag()) return "expected 0 or 1, got \"" + shown(value) + "\"";
    } else if (name == "lang" || name == "scene" || name == "host") {
        if (name != "host" && value.empty()) return "expected a value for " + name;
    } else {
        return "unknown option \"" + shown(name) +
               "\" (seed, game, platform, size, lang, date, demo, health-bars, scene, host)";
    }
    return std::nullopt;
}

bool parseReplaySize(const std::string& value, int& w, int& h) {
    const size_t x = value.find('x');
    if (x == std::string::npos) return false;
    int64_t a = 0, b = 0;
    if (!toInt(value.substr(0, x), a) || !toInt(value.substr(x + 1), b)) return false;
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool validDate(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    int64_t y = 0, m = 0, d = 0;
    if (!toInt(s.substr(0, 4), y) || !toInt(s.substr(5, 2), m) || !toInt(s.substr(8, 2), d))
        return false;
    return y >= 1970 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

std::vector<ScriptEvent> parseScript(std::istream& in, const std::string& file) {
    std::vector<ScriptEvent> events;
    std::string line;
    int lineNo = 0;
    bool replay = false;
    int64_t nextStep = 0;  // the frame whose time step comes next in a replay
    while (std::getline(in, line)) {
        ++lineNo;
        auto fail = [&](const std::string& what) {
            throw ScriptError(file + ":" + std::to_string(lineNo) + ": " + what);
        };
        if (line.size() > kMaxLineBytes) fail("line longer than 64 KiB");
        std::vector<std::string> w;
        std::string err;
        if (!tokenize(line, w, err)) fail(err);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        if (!toInt(w[0], e.frame) || e.frame < 0)
            fail("expected a frame number, got \"" + shown(w[0]) + "\"");
        if (w.size() < 2) fail("expected an event after the frame number");
        const std::string& kind = w[1];
        auto need = [&](size_t n, const char* usage) {
            if (w.size() != n + 2) fail(std::string("expected: ") + usage);
        };
        auto num = [&](size_t i, float& v) {
            if (!toFloat(w[i], v)) fail("expected a number, got \"" + shown(w[i]) + "\"");
        };
        auto finger = [&](size_t i) {
            int64_t f = 0;
            if (!toInt(w[i], f) || f < 0 || f > 9)
                fail("expected a finger number 0..9, got \"" + shown(w[i]) + "\"");
            e.finger = static_cast<int>(f);
        };
        auto word = [&](size_t i, std::string& out) {
            auto d = decodeWord(w[i]);
            if (!d) fail("malformed %XX escape in \"" + shown(w[i]) + "\"");
            out = std::move(*d);
        };
        auto count = [&](size_t i, int64_t lo, int64_t hi, const char* what) {
            int64_t v = 0;
            if (!toInt(w[i], v) || v < lo || v > hi)
                fail(std::string("expected ") + what + ", got \"" + shown(w[i]) + "\"");
            return static_cast<int>(v);
        };
        using K = ScriptEvent::Kind;
        const bool header = kind == "option" || kind == "setting" || kind == "device-log";
        const bool replayOnly =
            kind == "dt" || kind == "pause" || kind == "log" || header || kind == "replay";
        if (replayOnly && kind != "replay" && !replay)
            fail("\"" + kind + "\" belongs to a replay, whose first line is \"0 replay 1\"");
        if ((header || kind == "replay") && e.frame != 0)
            fail("\"" + kind + "\" lines are at frame 0");
        if (kind == "replay") {
            need(1, "0 replay 1");
            if (replay || !events.empty()) fail("\"replay\" is the first line of a replay");
            if (w[2] != "1") fail("unknown replay version \"" + shown(w[2]) + "\" (1)");
            e.kind = K::Replay;
            replay = true;
        } else if (kind == "option") {
            need(2, "0 option NAME VALUE");
            e.kind = K::Option;
            e.name = w[2];
            word(3, e.text);
            if (auto why = checkReplayOption(e.name, e.text)) fail(*why);
        } else if (kind == "setting") {
            need(3, "0 setting int|float|text KEY VALUE");
            e.kind = K::Setting;
            e.method = w[2];
            word(3, e.name);
            if (e.method == "int") {
                int64_t v = 0;
                if (!toInt(w[4], v) || v < INT32_MIN || v > INT32_MAX)
                    fail("expected a 32-bit integer, got \"" + shown(w[4]) + "\"");
                e.text = w[4];
            } else if (e.method == "float") {
                double v = 0;
                if (!toDouble(w[4], v)) fail("expected a number, got \"" + shown(w[4]) + "\"");
                e.text = w[4];
            } else if (e.method == "text") {
                word(4, e.text);
            } else {
                fail("expected int, float or text, got \"" + shown(w[2]) + "\"");
            }
        } else if (kind == "device-log" || kind == "log") {
            need(2, "<frame> device-log|log info|error TEXT");
            e.kind = kind == "log" ? K::Log : K::DeviceLog;
            e.method = w[2];
            if (e.method != "info" && e.method != "error")
                fail("expected info or error, got \"" + shown(w[2]) + "\"");
            word(3, e.text);
        } else if (kind == "dt" || kind == "pause") {
            if (kind == "dt") {
                need(1, "<frame> dt SECONDS");
                e.kind = K::Step;
                if (!toDouble(w[2], e.seconds) || e.seconds < 0)
                    fail("expected a time step in seconds, got \"" + shown(w[2]) + "\"");
            } else {
                need(0, "<frame> pause");
                e.kind = K::Pause;
            }
            if (e.frame != nextStep)
                fail("expected the time step of frame " + std::to_string(nextStep) +
                     " (every frame has one dt or pause line, in order)");
            ++nextStep;
        } else if (kind == "date") {
            need(1, "<frame> date YYYY-MM-DD");
            e.kind = K::Date;
            e.text = w[2];
            if (!validDate(e.text)) fail("expected a date YYYY-MM-DD, got \"" + shown(w[2]) + "\"");
        } else if (kind == "finger-down" || kind == "finger-move" || kind == "finger-up") {
            need(3, "<frame> finger-down|finger-move|finger-up ID X Y");
            e.kind = kind == "finger-down"   ? K::FingerDown
                     : kind == "finger-move" ? K::FingerMove
                                             : K::FingerUp;
            e.finger = count(2, 0, INT32_MAX, "a finger id");
            num(3, e.x);
            num(4, e.y);
        } else if (kind == "mouse-down" || kind == "mouse-up") {
            need(3, "<frame> mouse-down|mouse-up BUTTON X Y");
            e.kind = kind == "mouse-down" ? K::MouseDown : K::MouseUp;
            e.finger = count(2, 0, 2, "a mouse button 0..2");
            num(3, e.x);
            num(4, e.y);
        } else if (kind == "mouse-move") {
            need(2, "<frame> mouse-move X Y");
            e.kind = K::MouseMove;
            num(2, e.x);
            num(3, e.y);
        } else if (kind == "key-down" || kind == "key-up") {
            need(1, "<frame> key-down|key-up NAME");
            e.kind = kind == "key-down" ? K::KeyDown : K::KeyUp;
            word(2, e.name);
        } else if (kind == "screen") {
            need(2, "<frame> screen WIDTH HEIGHT");
            e.kind = K::Screen;
            e.width = count(2, 1, 65536, "a width in pixels");
            e.height = count(3, 1, 65536, "a height in pixels");
        } else if (kind == "host-message") {
            need(3, "<frame> host-message OBJECT METHOD TEXT");
            e.kind = K::HostMessage;
            word(2, e.name);
            word(3, e.method);
            word(4, e.text);
        } else if (kind == "tap") {
            need(2, "<frame> tap X Y");
            e.kind = ScriptEvent::Kind::Tap;
            num(2, e.x);
            num(3, e.y);
        } else if (kind == "tap-object" || kind == "tap-tag") {
            need(1,
                 kind == "tap-object" ? "<frame> tap-object \"Name\"" : "<frame> tap-tag \"Tag\"");
            e.kind =
                kind == "tap-object" ? ScriptEvent::Kind::TapObject : ScriptEvent::Kind::TapTag;
            e.name = w[2];
        } else if (kind == "down" || kind == "move") {
            need(3, "<frame> down|move FINGER X Y");
            e.kind = kind == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Move;
            finger(2);
            num(3, e.x);
            num(4, e.y);
        } else if (kind == "up") {
            if (w.size() != 3 && w.size() != 5) fail("expected: <frame> up FINGER [X Y]");
            e.kind = ScriptEvent::Kind::Up;
            finger(2);
            e.x = e.y = -1;
            if (w.size() == 5) {
                num(3, e.x);
                num(4, e.y);
            }
        } else if (kind == "key") {
            need(1, "<frame> key NAME");
            e.kind = ScriptEvent::Kind::Key;
            e.name = w[2];
            std::transform(e.name.begin(), e.name.end(), e.name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (!knownKey(e.name))
                fail("unknown key \"" + shown(w[2]) + "\" (escape, space, r, e, left, ...)");
        } else if (kind == "stick") {
            // A fourth word says whether the stick is held when that is not simply "it is off
            // centre".
            if (w.size() != 5 && w.size() != 6)
                fail("expected: <frame> stick left|right X Y [held|free]");
            e.kind = ScriptEvent::Kind::Stick;
            if (w[2] != "left" && w[2] != "right")
                fail("expected left or right, got \"" + shown(w[2]) + "\"");
            e.stick = w[2] == "left" ? 0 : 1;
            num(3, e.x);
            num(4, e.y);
            e.held = e.x != 0 || e.y != 0;
            if (w.size() == 6) {
                if (w[5] != "held" && w[5] != "free")
                    fail("expected held or free, got \"" + shown(w[5]) + "\"");
                e.held = w[5] == "held";
            }
        } else if (kind == "host") {
            if (w.size() < 4) fail("expected: <frame> host \"Object\" Method [text]");
            e.kind = ScriptEvent::Kind::Host;
            e.name = w[2];
            e.method = w[3];
            for (size_t i = 4; i < w.size(); ++i) e.text += (i > 4 ? " " : "") + w[i];
        } else if (kind == "screenshot" || kind == "dump") {
            need(1, kind == "dump" ? "<frame> dump FILE" : "<frame> screenshot FILE");
            e.kind = kind == "dump" ? ScriptEvent::Kind::Dump : ScriptEvent::Kind::Screenshot;
            e.name = w[2];
        } else {
            fail("unknown event \"" + shown(kind) +
                 "\" (tap, tap-object, tap-tag, down, move, up, key, stick, host, screenshot, "
                 "dump; a replay adds the kinds it records)");
        }
        if (events.size() >= kMaxEvents) fail("more than 1000000 events in one script");
        events.push_back(std::move(e));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

std::vector<ScriptEvent> parseScript(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    return parseScript(in, file);
}

std::vector<ScriptEvent> loadScript(const std::string& path) {
    // Read line by line: a large script costs its events, not a second copy of its text.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot open the script");
    return parseScript(in, path);
}

}  // namespace app
