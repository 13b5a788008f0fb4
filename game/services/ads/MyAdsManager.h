#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "game/services/ads/MyAdsTypes.h"

namespace game {

// Asks the native layer for an advertisement at a named ad point and never waits for it.
// One lives for the whole process on its own object "MyAdsManager", made on first use.
class MyAdsManager : public engine::Behaviour {
public:
    static void describe(engine::Fields<MyAdsManager>& f);

    // The process-wide instance; made (and kept across scene loads) when there is none.
    static MyAdsManager& instance();

    void ShowAd(MyAdsTypes type, const std::string& point);
    void onExit();
    void showFeedback();
    void showPrivacyPolicy();

private:
    void callDroppingFailure(const char* method);
};

}  // namespace game
