#include "app/Script.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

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

bool toFloat(const std::string& s, float& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

}  // namespace

std::vector<ScriptEvent> parseScript(std::istream& in, const std::string& file) {
    std::vector<ScriptEvent> events;
    std::string line;
    int lineNo = 0;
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
        if (kind == "tap") {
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
            need(3, "<frame> stick left|right X Y");
            e.kind = ScriptEvent::Kind::Stick;
            if (w[2] != "left" && w[2] != "right")
                fail("expected left or right, got \"" + shown(w[2]) + "\"");
            e.stick = w[2] == "left" ? 0 : 1;
            num(3, e.x);
            num(4, e.y);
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
                 "dump)");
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
