#include "app/QuitPage.h"

#include "engine/core/Runtime.h"

namespace app {

void QuitPage::afterFrame(engine::Runtime& rt) {
    if (rt.isAndroid() || rt.activeSceneName() != kScene) {
        shownAt_ = -1;
        return;
    }
    const double now = rt.time().unscaledTime();
    if (shownAt_ < 0) shownAt_ = now;
    if (now - shownAt_ >= kShownSeconds && !rt.quitRequested()) rt.platform().quit();
}

}  // namespace app
