#pragma once
#include <cstdint>
#include <limits>

#include "app/ReplaySetup.h"
#include "engine/input/Input.h"

namespace engine {
class Runtime;
class Presentation;
}  // namespace engine

namespace app {

// Watching a replay in a window. The frames before the last `shownSeconds` of game time run
// unseen, as fast as they can; the rest is drawn at the pace it was recorded. The window's
// keys never reach the game (its input comes from the replay); they steer the viewer:
// p pauses and resumes, . (period) runs one frame while paused, s cycles the speed
// 1x, 0.5x, 0.25x.
class ReplayViewer {
public:
    static constexpr double kShownSeconds = 30;

    ReplayViewer(engine::Runtime& rt, engine::Presentation& pres, const ReplaySetup& setup,
                 double shownSeconds = kShownSeconds);
    ~ReplayViewer();
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // The first frame that is drawn.
    int64_t firstShownFrame() const { return shownFrom_; }
    // Before frame f polls: fast-forward, wait while paused, keep the recorded pace.
    void beforeFrame(int64_t f);
    // After frame f polled: the viewer's keys.
    void afterPoll(int64_t f);

    // Speeds s cycles through.
    static double nextSpeed(double speed);

private:
    void handleKeys();
    void showStatus(int64_t f);
    engine::Runtime& rt_;
    engine::Presentation& pres_;
    const ReplaySetup& setup_;
    engine::Input devices_;
    int64_t shownFrom_ = 0;
    double total_ = 0;
    double speed_ = 1;
    bool paused_ = false;
    bool stepOnce_ = false;
    double target_ = -1;  // wall-clock seconds the next shown frame is due
};

}  // namespace app
