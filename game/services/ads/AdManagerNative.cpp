#include "game/services/ads/AdManagerNative.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void AdManagerNative::describe(engine::Fields<AdManagerNative>&) {}

void AdManagerNative::ShowAd(int zone) {
    engine::Log::info("ZQ_LOG-ShowAd:" + std::to_string(zone));
}

}  // namespace game
