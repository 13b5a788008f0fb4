#pragma once
#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/StickMapper.h"

namespace engine {

class Input;

// Turns SDL events into Input calls and window requests. Positions arrive in window points
// and leave as output pixels (high-DPI windows have more pixels than points). Touches are
// taken only as fingers: mouse events that SDL synthesises from touches are dropped, so a
// touch never arrives twice. Gamepads are opened as they connect; their buttons press keys
// (A "space", X "e", Y "r", Back or Start "escape") and their sticks feed the stick mapper.
// F11 (fullscreen) and F8 (save a replay) belong to the program and never reach the game.
class SdlEventPump {
public:
    struct Outcome {
        bool quit = false;
        bool toggleFullscreen = false;
        bool resized = false;
        bool saveReplay = false;  // F8: the program saves a replay of the run so far
        int pauseChange = 0;      // +1 paused (focus lost, background), -1 resumed
    };
    SdlEventPump() = default;
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Drains the SDL queue.
    void poll(Input& input, Vec2 pointsToPixels, Vec2 outputSize, Outcome& out);
    // One event (tests feed synthetic ones).
    void handle(const SDL_Event& e, Input& input, Vec2 pointsToPixels, Vec2 outputSize,
                Outcome& out);
    std::array<StickMapper::Pad, 2> pads() const;
    // Lower-case key names as Input uses them ("escape", "space", "w", "up", "f11").
    static std::string keyName(SDL_Keycode key);

private:
    int fingerSlot(SDL_FingerID id, bool create);
    std::map<SDL_FingerID, int> fingers_;
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace engine
