#pragma once
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // window pixels, origin bottom-left (y up), as screen-to-world expects
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Input state of one frame. SDL events, scripts and tests all feed it through the same calls,
// so scripted input behaves exactly like real input. Presses that begin in a frame with no
// fixed step are reported as begun to the next fixed step, once.
class Input {
public:
    // Feeding (screen coordinates are window pixels, origin top-left, y down, as SDL and the
    // script give them).
    void newFrame();
    void fingerDown(int id, Vec2 screen);
    void fingerMove(int id, Vec2 screen);
    void fingerUp(int id, Vec2 screen);
    void mouseDown(int button, Vec2 screen);
    void mouseMove(Vec2 screen);
    void mouseUp(int button, Vec2 screen);
    void keyDown(const std::string& key);  // lower-case names: "escape", "r", "space", "e", "w"
    void keyUp(const std::string& key);
    // A virtual stick (0 left, 1 right) held at v (+y up) until changed; keyboard, gamepads and
    // scripts drive the duel's two sticks through it.
    void setStick(int stick, Vec2 v, bool held);
    void setScreenSize(int w, int h);
    // Sees every feeding call above that takes effect, before it is applied (a replay recorder
    // writes them down); none by default.
    void setObserver(InputObserver observer) { observer_ = std::move(observer); }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }

    // Queries. Inside a fixed step the "down this frame" questions use the fixed-step latch.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Positions of the touches that began this frame, copied: a handler may load a scene or
    // change the touches meanwhile.
    std::vector<Vec2> touchesBegan() const;
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mousePosition() const;                          // pixels, origin bottom-left (y up)
    Vec2 mouseScreenPosition() const { return mouse_; }  // pixels, origin top-left
    bool getKey(const std::string& key) const { return held_.count(key) > 0; }
    bool getKeyDown(const std::string& key) const;
    Vec2 stick(int i) const { return sticks_[i & 1]; }
    bool stickHeld(int i) const { return stickHeld_[i & 1]; }
    bool anyStickHeld() const { return stickHeld_[0] || stickHeld_[1]; }

    // Frame loop plumbing.
    void setInFixedStep(bool on) { inFixed_ = on; }
    void fixedStepDone();
    // Converts top-left pixels to the bottom-left convention of positions.
    Vec2 flipY(Vec2 screen) const { return {screen.x, static_cast<float>(screenH_) - screen.y}; }

private:
    struct Buttons {
        bool held = false, down = false, up = false;
    };
    std::vector<Touch> touches_;
    std::array<Buttons, 3> mouse3_{};
    std::array<Buttons, 3> mouseFixed_{};  // latched for the next fixed step
    Vec2 mouse_{};
    std::unordered_set<std::string> held_, downFrame_, downFixed_;
    std::array<Vec2, 2> sticks_{};
    std::array<bool, 2> stickHeld_{};
    int screenW_ = 1280, screenH_ = 720;
    bool inFixed_ = false;
    InputObserver observer_;
    void notify(InputEvent::Kind kind, int id, Vec2 at, bool held = false,
                const std::string& key = {});
};

}  // namespace engine
