#include "app/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/reflect/JsonReader.h"

namespace app {
namespace {
constexpr int kTapFinger = 10;  // above the script's fingers 0..9
}

void ScriptPlayer::press(engine::Runtime& rt, float x, float y) {
    if (touchTaps_) {
        rt.input().fingerDown(kTapFinger, {x, y});
    } else {
        rt.input().mouseMove({x, y});
        rt.input().mouseDown(0, {x, y});
    }
    releasePending_ = true;
    releaseX_ = x;
    releaseY_ = y;
}

void ScriptPlayer::error(const std::string& text) {
    if (onError) onError(text);
    engine::Log::error(text);
}

void ScriptPlayer::inject(engine::Runtime& rt, int64_t frame) {
    auto& in = rt.input();
    if (releasePending_) {
        releasePending_ = false;
        if (touchTaps_) {
            in.fingerUp(kTapFinger, {releaseX_, releaseY_});
        } else {
            in.mouseUp(0, {releaseX_, releaseY_});
        }
    }
    for (size_t i = next_; i < events_.size() && events_[i].frame == frame; ++i) {
        const ScriptEvent& e = events_[i];
        using K = ScriptEvent::Kind;
        switch (e.kind) {
            case K::Tap:
                press(rt, e.x, e.y);
                break;
            case K::TapObject:
            case K::TapTag: {
                engine::GameObject* g =
                    e.kind == K::TapObject ? rt.find(e.name) : rt.findWithTag(e.name);
                std::optional<engine::Vec2> at;
                if (g && rt.screenHooks().locate) at = rt.screenHooks().locate(*g);
                if (!at) {
                    error("script line " + std::to_string(e.line) + ": \"" +
                          engine::printableLine(e.name, 60) + "\" is not on screen at frame " +
                          std::to_string(frame));
                    break;
                }
                press(rt, at->x, at->y);
                break;
            }
            case K::Down:
                in.fingerDown(e.finger, {e.x, e.y});
                break;
            case K::Move:
                in.fingerMove(e.finger, {e.x, e.y});
                break;
            case K::Up: {
                engine::Vec2 at{e.x, e.y};
                if (e.x < 0) {
                    for (auto& t : in.touches()) {
                        if (t.fingerId == e.finger) at = in.flipY(t.position);
                    }
                }
                in.fingerUp(e.finger, at);
                break;
            }
            case K::Key:
                in.keyDown(e.name);
                in.keyUp(e.name);  // pressed this frame; the down latch keeps it for fixed steps
                break;
            case K::Stick:
                in.setStick(e.stick, {e.x, e.y}, e.held);
                break;
            case K::Host:
            case K::HostMessage:
                if (rt.host()) {
                    engine::InboundMessage m{e.name, e.method, e.text};
                    if (onHostMessage) onHostMessage(m);
                    rt.host()->post(std::move(m));
                }
                break;
            case K::FingerDown:
                in.fingerDown(e.finger, {e.x, e.y});
                break;
            case K::FingerMove:
                in.fingerMove(e.finger, {e.x, e.y});
                break;
            case K::FingerUp:
                in.fingerUp(e.finger, {e.x, e.y});
                break;
            case K::MouseDown:
                in.mouseDown(e.finger, {e.x, e.y});
                break;
            case K::MouseMove:
                in.mouseMove({e.x, e.y});
                break;
            case K::MouseUp:
                in.mouseUp(e.finger, {e.x, e.y});
                break;
            case K::KeyDown:
                in.keyDown(e.name);
                break;
            case K::KeyUp:
                in.keyUp(e.name);
                break;
            case K::Screen:
                in.setScreenSize(e.width, e.height);
                break;
            case K::Date:
                rt.platform().fixDate({std::stoi(e.text.substr(0, 4)),
                                       std::stoi(e.text.substr(5, 2)),
                                       std::stoi(e.text.substr(8, 2))});
                break;
            case K::Step:
            case K::Pause:
            case K::Replay:
            case K::Option:
            case K::Setting:
            case K::DeviceLog:
                break;
            case K::Log:
                if (e.method == "error") {
                    engine::Log::error(e.text);
                } else {
                    engine::Log::info(e.text);
                }
                break;  // the frame loop and the program's set-up read these
            case K::Screenshot:
                if (rt.screenHooks().screenshot) {
                    rt.screenHooks().screenshot(e.name);
                } else {
                    error("script line " + std::to_string(e.line) +
                          ": no renderer to take a screenshot");
                }
                break;
            case K::Dump:
                break;
        }
    }
}

void ScriptPlayer::afterFrame(engine::Runtime&, int64_t frame,
                              const std::function<void(const std::string&)>& dump) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        if (events_[next_].kind == ScriptEvent::Kind::Dump) dump(events_[next_].name);
        ++next_;
    }
}

}  // namespace app
