#pragma once
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// One timed input event of a script line: "<frame> <kind> <args...>".
struct ScriptEvent {
    enum class Kind {
        Tap,
        TapObject,
        TapTag,
        Down,
        Move,
        Up,
        Key,
        Stick,
        Host,
        Screenshot,
        Dump,
        // What a recording adds: raw device input as it reached the game, the time step of
        // every frame, and a header (replay, option, setting) applied before the run.
        FingerDown,
        FingerMove,
        FingerUp,
        MouseDown,
        MouseMove,
        MouseUp,
        KeyDown,
        KeyUp,
        Screen,
        HostMessage,
        Date,
        Step,   // the frame's time step, `seconds`
        Pause,  // a frame that only polled (the window was in the background)
        Replay,
        Option,     // name = option, text = value
        Setting,    // method = kind, name = key, text = value
        DeviceLog,  // method = level, text = line; logged again at set-up
        Log         // the same, logged by the program during the frame (a script's error)
    };
    int line = 0;
    int64_t frame = 0;
    Kind kind = Kind::Tap;
    float x = 0, y = 0;
    int finger = 0;     // finger, mouse button
    int stick = 0;      // 0 left, 1 right
    bool held = false;  // stick
    int width = 0, height = 0;
    double seconds = 0;
    std::string name;    // object / tag / key / host object / file
    std::string method;  // host method
    std::string text;    // host text
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script before anything runs; a replay (first line "0 replay 1") is checked as
// a whole too: its header lines at frame 0 and one time step for every frame from 0 in order; the
// first bad line throws ScriptError "FILE:LINE: what was expected". Events come back sorted by
// frame, in file order within a frame.
std::vector<ScriptEvent> parseScript(const std::string& text, const std::string& file);
std::vector<ScriptEvent> parseScript(std::istream& in, const std::string& file);
std::vector<ScriptEvent> loadScript(const std::string& path);

// The checks of a replay's header values: why `value` is not one for option `name`, if it is
// not.
std::optional<std::string> checkReplayOption(const std::string& name, const std::string& value);
bool parseReplaySize(const std::string& value, int& w, int& h);
bool validDate(const std::string& yyyyMmDd);

}  // namespace app
