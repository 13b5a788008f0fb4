#include "game/services/ads/MyAdSDKManger.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"

namespace game {
namespace {
engine::Ref<MyAdSDKManger> gInstance;

MyAdSDKManger* liveInstance() {
    MyAdSDKManger* m = gInstance.get();
    return m && !m->isDestroyed() ? m : nullptr;
}

}  // namespace

void MyAdSDKManger::describe(engine::Fields<MyAdSDKManger>& f) {
    // The dump shows the process-wide part of the bridge, most of all whether a rewarded
    // action is waiting for its answer.
    engine::Runtime::addStatics("MyAdSDKManger", [] {
        MyAdSDKManger* m = liveInstance();
        return engine::Json{{"registered", m != nullptr},
                            {"rewardActionPending", MyAdSDKManger::rewardPending()},
                            {"isGather", MyAdSDKManger::gathered()},
                            {"isDuelMenu", MyAdSDKManger::duelMenu()},
                            {"pauseGame", m ? m->pauseGame : false}};
    });
    f.field("isGather", &MyAdSDKManger::isGather)
        .field("isDuelMenu", &MyAdSDKManger::isDuelMenu)
        .field("pauseGame", &MyAdSDKManger::pauseGame)
        .readOnly("registered", &MyAdSDKManger::isRegistered)
        .method("showInster", &MyAdSDKManger::showInster)
        .method("QuitByType", &MyAdSDKManger::QuitByType);
}

MyAdSDKManger* MyAdSDKManger::instance() {
    return liveInstance();
}
bool MyAdSDKManger::gathered() {
    MyAdSDKManger* m = liveInstance();
    return m ? m->isGather : true;
}
bool MyAdSDKManger::duelMenu() {
    MyAdSDKManger* m = liveInstance();
    return m ? m->isDuelMenu : true;
}
bool MyAdSDKManger::rewardPending() {
    MyAdSDKManger* m = liveInstance();
    return m && static_cast<bool>(m->rewardAction_);
}
bool MyAdSDKManger::isRegistered() const {
    return liveInstance() == this;
}

void MyAdSDKManger::awake() {
    if (MyAdSDKManger* first = liveInstance(); first && first != this) {
        registerInbound(*first);
        return;
    }
    gInstance = this;
    engine::Runtime& rt = runtime();
    rt.dontDestroyOnLoad(&gameObject());
    registerInbound(*this);
    if (!rt.isAndroid()) return;
    engine::Log::setOutputEnabled(false);
    if (auto v = askBool("isGather")) isGather = *v;
    if (auto v = askBool("isDuelMenu")) isDuelMenu = *v;
}

void MyAdSDKManger::registerInbound(MyAdSDKManger& target) {
    MyAdSDKManger* t = &target;
    engine::Ref<MyAdSDKManger> ref = t;
    registerHostMethod("OnRewardCallBack", [ref](const std::string& s) {
        if (ref) ref->OnRewardCallBack(s);
    });
    registerHostMethod("PauseGameOnEnd", [ref](const std::string& s) {
        if (ref) ref->PauseGameOnEnd(s);
    });
    registerHostMethod("StartGameOnEnd", [ref](const std::string& s) {
        if (ref) ref->StartGameOnEnd(s);
    });
}

void MyAdSDKManger::start() {
    if (!isRegistered() || !runtime().isAndroid()) return;
    callLogged("callBanner", {engine::HostValue::Int(1)});
}

void MyAdSDKManger::update() {
    if (!isRegistered()) return;
    if (runtime().input().getKeyDown("escape")) QuitByType();
}

std::optional<bool> MyAdSDKManger::askBool(const char* method) {
    engine::HostBridge* host = runtime().host();
    if (!host) return std::nullopt;
    try {
        auto answer = host->call(method);
        if (answer && answer->isBool()) return answer->asBool();
        engine::Log::error(std::string("MyAdSDKManger ") + method + ": no bool answer");
    } catch (const std::exception& e) {
        engine::Log::error(std::string("MyAdSDKManger ") + method + "::error:" + e.what());
    }
    return std::nullopt;
}

void MyAdSDKManger::callLogged(const char* method, std::vector<engine::HostValue> args) {
    engine::HostBridge* host = runtime().host();
    if (!host) return;
    try {
        host->call(method, std::move(args));
    } catch (const std::exception& e) {
        engine::Log::error(std::string("MyAdSDKManger ") + method + "::error:" + e.what());
    }
}

void MyAdSDKManger::OnRewardShow(std::function<void()> action) {
    if (!action) return;
    rewardAction_ = std::move(action);
    if (runtime().isAndroid()) callLogged("showRewardVideo", {engine::HostValue::Int(1)});
}

void MyAdSDKManger::OnRewardCallBack(const std::string& result) {
    if (result != "true" || !rewardAction_) return;
    // Taken out before it runs: an action that offers the next reward must not have its new
    // pending action wiped by our clean-up.
    std::function<void()> action = std::move(rewardAction_);
    rewardAction_ = nullptr;
    action();
}

void MyAdSDKManger::PauseGameOnEnd(const std::string&) {
    pauseGame = true;
}
void MyAdSDKManger::StartGameOnEnd(const std::string&) {
    pauseGame = false;
}

void MyAdSDKManger::showInster() {
    callLogged("callInster", {engine::HostValue::Int(1)});
}

void MyAdSDKManger::QuitByType() {
    if (runtime().isAndroid()) {
        callLogged("onQuitGame", {});
    } else {
        runtime().platform().quit();
    }
}

}  // namespace game
