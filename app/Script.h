#pragma once
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// One timed input event of a script line: "<frame> <kind> <args...>".
struct ScriptEvent {
    enum class Kind { Tap, TapObject, TapTag, Down, Move, Up, Key, Stick, Host, Screenshot, Dump };
    int line = 0;
    int64_t frame = 0;
    Kind kind = Kind::Tap;
    float x = 0, y = 0;
    int finger = 0;
    int stick = 0;       // 0 left, 1 right
    std::string name;    // object / tag / key / host object / file
    std::string method;  // host method
    std::string text;    // host text
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script before anything runs; the first bad line throws ScriptError
// "FILE:LINE: what was expected". Events come back sorted by frame, in file order within a
// frame.
std::vector<ScriptEvent> parseScript(const std::string& text, const std::string& file);
std::vector<ScriptEvent> parseScript(std::istream& in, const std::string& file);
std::vector<ScriptEvent> loadScript(const std::string& path);

}  // namespace app
