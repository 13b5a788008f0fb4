#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/ReplaySetup.h"
#include "engine/core/PlatformServices.h"
#include "engine/host/InboundMessage.h"
#include "engine/input/InputEvent.h"

namespace app {

// Writes down everything a run takes in, frame by frame, as a replay: every call that fed the
// game's input, the host messages that came from outside, the date as the frame saw it and
// the time step each frame ran with. Played back with the header's options and settings it
// makes the same calls at the same frames, so the run ends in the same state.
class ReplayRecorder {
public:
    explicit ReplayRecorder(ReplaySetup setup);

    // The loop's frame index for everything recorded until the next call.
    void beginFrame(int64_t frame) { frame_ = frame; }
    void input(const engine::InputEvent& e);
    void hostMessage(const engine::InboundMessage& m);
    void date(engine::PlatformServices::Date d);
    // A line the program (not the game) logged during the frame.
    void programError(const std::string& text);
    // The frame ran with this time step; none: it only polled.
    void endFrame(std::optional<double> step);

    // The replay so far (every frame ended). False when the file cannot be written.
    std::string text() const;
    bool write(const std::filesystem::path& path) const;
    int64_t frames() const { return frames_; }

private:
    void line(const std::string& s);
    ReplaySetup setup_;
    std::string body_;
    std::string pending_;  // the current frame's lines, moved to body_ when it ends
    int64_t frame_ = 0;
    int64_t frames_ = 0;
    std::optional<engine::PlatformServices::Date> date_;
};

// "replay-YYYYMMDD-HHMMSS.txt" in `dir` at the local time now, with "-2", "-3"... when that
// name is taken.
std::filesystem::path replayFileName(const std::filesystem::path& dir);

}  // namespace app
