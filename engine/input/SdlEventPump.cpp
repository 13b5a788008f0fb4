#include "engine/input/SdlEventPump.h"

#include <algorithm>
#include <cctype>

#include "engine/input/Input.h"

namespace engine {

SdlEventPump::~SdlEventPump() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

std::string SdlEventPump::keyName(SDL_Keycode key) {
    std::string n = SDL_GetKeyName(key);
    for (char& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return n;
}

int SdlEventPump::fingerSlot(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int slot = 0;
    for (bool taken = true; taken; ++slot) {
        taken = std::any_of(fingers_.begin(), fingers_.end(),
                            [&](auto& p) { return p.second == slot; });
        if (!taken) break;
    }
    fingers_[id] = slot;
    return slot;
}

void SdlEventPump::poll(Input& in, Vec2 scale, Vec2 output, Outcome& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, in, scale, output, out);
}

namespace {
const char* padKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "space";
        case SDL_CONTROLLER_BUTTON_X:
            return "e";
        case SDL_CONTROLLER_BUTTON_Y:
            return "r";
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            return "escape";
        default:
            return nullptr;
    }
}
int mouseButton(Uint8 sdl) {
    switch (sdl) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void SdlEventPump::handle(const SDL_Event& e, Input& in, Vec2 scale, Vec2 output, Outcome& out) {
    auto point = [&](float x, float y) { return Vec2{x * scale.x, y * scale.y}; };
    switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            out.pauseChange = 1;
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            out.pauseChange = -1;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out.quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.pauseChange = 1;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    out.pauseChange = -1;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    out.resized = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
                out.toggleFullscreen = true;
                break;
            }
            if (e.key.keysym.sym == SDLK_F8) {
                out.saveReplay = true;
                break;
            }
            in.keyDown(keyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym != SDLK_F11 && e.key.keysym.sym != SDLK_F8)
                in.keyUp(keyName(e.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = mouseButton(e.button.button);
            if (b < 0) break;
            Vec2 p = point(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                in.mouseDown(b, p);
            else
                in.mouseUp(b, p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.mouseMove(point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are 0..1 of the window.
            Vec2 p{e.tfinger.x * output.x, e.tfinger.y * output.y};
            int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                in.fingerDown(slot, p);
            } else if (e.type == SDL_FINGERMOTION) {
                in.fingerMove(slot, p);
            } else {
                in.fingerUp(slot, p);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_IsGameController(e.cdevice.which)) {
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                    controllers_.push_back(c);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers_.erase(it);
                    break;
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* k = padKey(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    in.keyDown(k);
                else
                    in.keyUp(k);
            }
            break;
        default:
            break;
    }
}

std::array<StickMapper::Pad, 2> SdlEventPump::pads() const {
    std::array<StickMapper::Pad, 2> out{};
    for (size_t i = 0; i < 2 && i < controllers_.size(); ++i) {
        SDL_GameController* c = controllers_[i];
        out[i].connected = SDL_GameControllerGetAttached(c) == SDL_TRUE;
        out[i].axes = {SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
                       -SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f};
    }
    return out;
}

}  // namespace engine
