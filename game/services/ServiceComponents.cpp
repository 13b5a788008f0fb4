#include "game/services/ServiceComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/services/ads/AdManagerNative.h"
#include "game/services/ads/MyAdSDKManger.h"
#include "game/services/ads/MyAdsManager.h"

namespace game {

void registerServiceComponents() {
    auto& r = engine::ComponentRegistry::instance();
    // ads/
    r.add<MyAdsManager>("MyAdsManager");
    r.add<MyAdSDKManger>("MyAdSDKManger");
    r.add<AdManagerNative>("AdManagerNative");
}

}  // namespace game
