#pragma once
#include <functional>
#include <vector>

#include "app/Script.h"
#include "engine/host/InboundMessage.h"

namespace engine {
class Runtime;
}

namespace app {

// Feeds a parsed script into the runtime frame by frame, through the same input calls as real
// devices. A tap presses in its frame and releases in the next; on android-sim taps are
// fingers, on the desktop the mouse.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptEvent> events, bool touchTaps)
        : events_(std::move(events)), touchTaps_(touchTaps) {}

    // Input events of `frame` (call after Runtime::beginFrame); screenshot requests too, so
    // the frame's render captures itself.
    void inject(engine::Runtime& rt, int64_t frame);
    // Dump lines of `frame` (call after the frame ran).
    void afterFrame(engine::Runtime& rt, int64_t frame,
                    const std::function<void(const std::string&)>& dump);
    int64_t lastFrame() const { return events_.empty() ? -1 : events_.back().frame + 1; }
    // Sees every message the script hands the host to deliver (a recorder writes them down:
    // they came from outside the game).
    std::function<void(const engine::InboundMessage&)> onHostMessage;
    // Sees the error lines the player itself logs (a recorder writes them down, so a replay's
    // log has them at the same place).
    std::function<void(const std::string&)> onError;

private:
    void press(engine::Runtime& rt, float x, float y);
    void error(const std::string& text);
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    bool touchTaps_;
    bool releasePending_ = false;
    float releaseX_ = 0, releaseY_ = 0;
};

}  // namespace app
