#include "game/services/ads/MyAdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostCallError.h"
#include "game/services/ServiceNames.h"

namespace game {
namespace {
engine::Ref<MyAdsManager> gInstance;
}

const char* myAdsTypeName(MyAdsTypes type) {
    for (auto& [name, value] : enumNames(type)) {
        if (value == static_cast<int>(type)) return name;
    }
    return "UNKNOWN";
}

void MyAdsManager::describe(engine::Fields<MyAdsManager>& f) {
    f.method("onExit", &MyAdsManager::onExit)
        .method("showFeedback", &MyAdsManager::showFeedback)
        .method("showPrivacyPolicy", &MyAdsManager::showPrivacyPolicy);
}

MyAdsManager& MyAdsManager::instance() {
    if (MyAdsManager* m = gInstance.get(); m && !m->isDestroyed()) return *m;
    engine::Runtime& rt = engine::Runtime::current();
    engine::GameObject* g = rt.createObject(ServiceNames::kMyAdsManager);
    MyAdsManager* m = g->addComponent<MyAdsManager>();
    rt.dontDestroyOnLoad(g);
    gInstance = m;
    return *m;
}

void MyAdsManager::ShowAd(MyAdsTypes type, const std::string& point) {
    engine::Log::error(std::string(myAdsTypeName(type)) + ":" + point);
    engine::HostBridge* host = runtime().host();
    if (!host) return;
    try {
        host->call("showAd", {engine::HostValue::Int(static_cast<int32_t>(type)),
                              engine::HostValue::Text(point)});
    } catch (const std::exception& e) {
        engine::Log::error(std::string("OldPoint=>MyAdsManager ShowAd::error:") + e.what());
    }
}

void MyAdsManager::callDroppingFailure(const char* method) {
    engine::HostBridge* host = runtime().host();
    if (!host) return;
    try {
        host->call(method);
    } catch (const std::exception&) {
        // These three are courtesy calls: the game goes on exactly as if the host had shown
        // nothing, so there is nothing worth a log line.
    }
}

void MyAdsManager::onExit() {
    callDroppingFailure("onExit");
}
void MyAdsManager::showFeedback() {
    callDroppingFailure("showFeedback");
}
void MyAdsManager::showPrivacyPolicy() {
    callDroppingFailure("showPrivacyPolicy");
}

}  // namespace game
