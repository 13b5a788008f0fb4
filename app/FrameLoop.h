#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Runtime;
class VirtualClock;
}  // namespace engine

namespace app {

// The program's frame loop: a poll, then one frame of the game, until the frame count is
// reached or the game asks to quit. A headless loop advances its virtual clock by 1/60 s a
// frame; a windowed one measures real time and, while the window is minimised or in the
// background, only polls and waits. A replay gives every frame the time step it was recorded
// with, on the virtual clock, windowed or not.
struct FrameLoop {
    int64_t frames = -1;  // negative: until a quit
    bool headless = true;
    engine::VirtualClock* virtualClock = nullptr;  // advanced by a headless loop or a replay
    std::function<void(int64_t)> beforePoll;       // replay recorder, replay viewer's pace
    std::function<void(int64_t)> afterPoll;        // script input for frame f
    std::function<void(int64_t)> afterFrame;       // script dumps and shots, quit page
    std::function<void()> idle;                    // one wait while paused
    // Replays: the recorded time step of frame f; none: a frame that only polled.
    std::function<std::optional<double>(int64_t)> recordedStep;
    // Every loop iteration, with the time step its frame ran with (none: it only polled).
    std::function<void(int64_t, std::optional<double>)> ranFrame;

    // Returns the number of loop iterations run (paused ones included).
    int64_t run(engine::Runtime& rt) const;
};

}  // namespace app
