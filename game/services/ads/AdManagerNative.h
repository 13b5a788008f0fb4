#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// The scene's native-ad component. Its advert zones only leave a log line for now; the rest
// of the bridge (banners, coin grants, toasts) comes with the advertising bridge.
class AdManagerNative : public engine::Behaviour {
public:
    static void describe(engine::Fields<AdManagerNative>& f);
    void ShowAd(int zone);
};

}  // namespace game
