#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// One call that fed Input, as its observer sees it: enough to make the same call again.
// Positions are in the caller's convention (window pixels, origin top-left, y down).
struct InputEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseDown,
        MouseMove,
        MouseUp,
        KeyDown,
        KeyUp,
        Stick,
        ScreenSize
    };
    Kind kind = Kind::MouseMove;
    int id = 0;  // finger, mouse button, stick; the width for ScreenSize
    Vec2 at;     // position, stick vector
    bool held = false;
    int height = 0;   // ScreenSize
    std::string key;  // KeyDown, KeyUp
};

using InputObserver = std::function<void(const InputEvent&)>;

}  // namespace engine
