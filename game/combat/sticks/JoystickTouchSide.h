#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {
class Image;
class Runtime;
}  // namespace engine

namespace game {

class JoystickBase;

// One half of the screen as a touch controller serves it: a touch that begins there brings the
// half's stick under the finger and shows it; when that finger lifts the stick shows or hides
// as its always-visible flag says.
struct JoystickTouchSide {
    JoystickBase* stick = nullptr;
    engine::Image* background = nullptr;
    engine::Image* knob = nullptr;
    bool alwaysVisible = false;
    int* fingerId = nullptr;

    // True when a touch starting at x (pixels) belongs to this half. The vertical centre line
    // belongs to neither.
    bool owns(float x, int screenWidth) const;
    void began(const engine::Touch& t, int screenWidth);
    void ended(int finger);
    void show(bool on) const;
};

// Finds the touches that began and ended since the last look. Fingers are tracked by id rather
// than by the touch's phase, so a touch that began or ended in a frame without a fixed step is
// still seen exactly once.
class TouchTracker {
public:
    template <class Began, class Ended>
    void scan(const engine::Input& in, Began&& began, Ended&& ended) {
        std::vector<int> now;
        for (const engine::Touch& t : in.touches()) {
            if (t.phase == engine::TouchPhase::Ended) {
                if (forget(t.fingerId)) ended(t.fingerId);
                continue;
            }
            now.push_back(t.fingerId);
            if (!known(t.fingerId)) {
                known_.push_back(t.fingerId);
                began(t);
            }
        }
        // A finger that vanished without an end (a cancelled touch) has ended too.
        for (size_t i = 0; i < known_.size();) {
            int id = known_[i];
            bool present = false;
            for (int n : now) present = present || n == id;
            if (present) {
                ++i;
            } else {
                known_.erase(known_.begin() + static_cast<long>(i));
                ended(id);
            }
        }
    }

private:
    bool known(int id) const {
        for (int k : known_) {
            if (k == id) return true;
        }
        return false;
    }
    bool forget(int id) {
        for (size_t i = 0; i < known_.size(); ++i) {
            if (known_[i] == id) {
                known_.erase(known_.begin() + static_cast<long>(i));
                return true;
            }
        }
        return false;
    }
    std::vector<int> known_;
};

}  // namespace game
