#pragma once
#include <cstdint>
#include <functional>

namespace engine {
class Runtime;
class VirtualClock;
}  // namespace engine

namespace app {

// The program's frame loop: a poll, then one frame of the game, until the frame count is
// reached or the game asks to quit. A headless loop advances its virtual clock by 1/60 s a
// frame; a windowed one measures real time and, while the window is minimised or in the
// background, only polls and waits.
struct FrameLoop {
    int64_t frames = -1;  // negative: until a quit
    bool headless = true;
    engine::VirtualClock* virtualClock = nullptr;  // advanced by a headless loop
    std::function<void(int64_t)> afterPoll;        // script input for frame f
    std::function<void(int64_t)> afterFrame;       // script dumps and shots, quit page
    std::function<void()> idle;                    // one wait while paused

    // Returns the number of loop iterations run (paused ones included).
    int64_t run(engine::Runtime& rt) const;
};

}  // namespace app
