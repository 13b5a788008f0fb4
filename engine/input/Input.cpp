#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::newFrame() {
    // Ended touches leave; the rest are stationary until an event says otherwise.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (auto& b : mouse3_) b.down = b.up = false;
    downFrame_.clear();
}

std::vector<Vec2> Input::touchesBegan() const {
    std::vector<Vec2> out;
    for (const Touch& t : touches_) {
        if (t.phase == TouchPhase::Began) out.push_back(t.position);
    }
    return out;
}

void Input::notify(InputEvent::Kind kind, int id, Vec2 at, bool held, const std::string& key) {
    if (!observer_) return;
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.at = at;
    e.held = held;
    e.key = key;
    observer_(e);
}

void Input::setScreenSize(int w, int h) {
    if (observer_ && (w != screenW_ || h != screenH_)) {
        InputEvent e;
        e.kind = InputEvent::Kind::ScreenSize;
        e.id = w;
        e.height = h;
        observer_(e);
    }
    screenW_ = w;
    screenH_ = h;
}

void Input::fingerDown(int id, Vec2 screen) {
    notify(InputEvent::Kind::FingerDown, id, screen);
    Vec2 p = flipY(screen);
    for (auto& t : touches_) {
        if (t.fingerId == id) {
            t = {id, p, {}, TouchPhase::Began};
            return;
        }
    }
    touches_.push_back({id, p, {}, TouchPhase::Began});
}

void Input::fingerMove(int id, Vec2 screen) {
    notify(InputEvent::Kind::FingerMove, id, screen);
    Vec2 p = flipY(screen);
    for (auto& t : touches_) {
        if (t.fingerId == id) {
            t.deltaPosition += p - t.position;
            t.position = p;
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            return;
        }
    }
}

void Input::fingerUp(int id, Vec2 screen) {
    notify(InputEvent::Kind::FingerUp, id, screen);
    Vec2 p = flipY(screen);
    for (auto& t : touches_) {
        if (t.fingerId == id) {
            t.deltaPosition += p - t.position;
            t.position = p;
            t.phase = TouchPhase::Ended;
            return;
        }
    }
}

void Input::mouseDown(int button, Vec2 screen) {
    if (button < 0 || button > 2) return;
    notify(InputEvent::Kind::MouseDown, button, screen);
    mouse_ = screen;
    auto& b = mouse3_[button];
    b.held = b.down = true;
    mouseFixed_[button].down = true;
    mouseFixed_[button].held = true;
}

void Input::mouseMove(Vec2 screen) {
    notify(InputEvent::Kind::MouseMove, 0, screen);
    mouse_ = screen;
}

void Input::mouseUp(int button, Vec2 screen) {
    if (button < 0 || button > 2) return;
    notify(InputEvent::Kind::MouseUp, button, screen);
    mouse_ = screen;
    auto& b = mouse3_[button];
    b.held = false;
    b.up = true;
    mouseFixed_[button].up = true;
}

void Input::keyDown(const std::string& key) {
    notify(InputEvent::Kind::KeyDown, 0, {}, false, key);
    if (held_.insert(key).second) {
        downFrame_.insert(key);
        downFixed_.insert(key);
    }
}

void Input::keyUp(const std::string& key) {
    notify(InputEvent::Kind::KeyUp, 0, {}, false, key);
    held_.erase(key);
}

void Input::setStick(int stick, Vec2 v, bool held) {
    notify(InputEvent::Kind::Stick, stick & 1, v, held);
    sticks_[stick & 1] = v;
    stickHeld_[stick & 1] = held;
}

bool Input::getMouseButton(int button) const {
    if (button < 0 || button > 2) return false;
    // A press and release inside one frame still counts as held for the fixed step that sees
    // its press, so a quick tap reaches fixed-step readers.
    if (inFixed_) return mouse3_[button].held || mouseFixed_[button].down;
    return mouse3_[button].held;
}

bool Input::getMouseButtonDown(int button) const {
    if (button < 0 || button > 2) return false;
    return inFixed_ ? mouseFixed_[button].down : mouse3_[button].down;
}

bool Input::getMouseButtonUp(int button) const {
    if (button < 0 || button > 2) return false;
    return inFixed_ ? mouseFixed_[button].up : mouse3_[button].up;
}

Vec2 Input::mousePosition() const {
    return flipY(mouse_);
}

bool Input::getKeyDown(const std::string& key) const {
    return inFixed_ ? downFixed_.count(key) > 0 : downFrame_.count(key) > 0;
}

void Input::fixedStepDone() {
    for (auto& b : mouseFixed_) b = {};
    downFixed_.clear();
}

}  // namespace engine
