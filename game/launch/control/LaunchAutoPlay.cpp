/*
 * Drives the launch controls in an endless routine, through the same calls the buttons use. The
 * controller is looked up again after the waits, because it may have gone in the meantime; the
 * loop then starts over.
 */
#include "game/launch/control/LaunchAutoPlay.h"

#include "engine/core/Runtime.h"
#include "game/launch/body/PlayerMovement.h"
#include "game/launch/control/PlayerControlManager.h"

namespace game {

void LaunchAutoPlay::describe(engine::Fields<LaunchAutoPlay>& f) {
    f.field("maxRunSeconds", &LaunchAutoPlay::maxRunSeconds).field("runs", &LaunchAutoPlay::runs);
}

void LaunchAutoPlay::start() {
    startRoutine(play());
}

engine::Routine LaunchAutoPlay::play() {
    engine::Random& rnd = runtime().random();
    for (;;) {
        co_await engine::waitRealSeconds(0.6);
        PlayerControlManager* pcm = PlayerControlManager::Instance;
        if (!pcm) continue;
        // With 4 poses this draws 0 to 3 steps, so any pose can come up, the current one included.
        const int turns = rnd.intInclusive(0, pcm->maxIndexPose > 0 ? pcm->maxIndexPose - 1 : 0);
        for (int i = 0; i < turns; ++i) pcm->NextPose();
        co_await engine::waitRealSeconds(0.4);
        pcm = PlayerControlManager::Instance;
        if (!pcm) continue;
        pcm->OnStartPress();
        // Somewhere in the first rise or the fall after it, so weak and full launches both come.
        const double hold = pcm->durationClick * rnd.intInclusive(25, 200) / 100.0;
        // With durationClick 1 the hold is 0.25 to 2 s. At 2 s the charge has turned at 1.15 and
        // fallen for 0.85, which leaves about 0.15.
        co_await engine::waitSeconds(hold);
        pcm = PlayerControlManager::Instance;
        if (!pcm) continue;
        pcm->OnFinishPress();
        ++runs;
        const double until = runtime().time().unscaledTime() + maxRunSeconds;
        // `checking` starts out false and false reads as a finished run, so polling begins only
        // after this pause.
        co_await engine::waitRealSeconds(0.5);
        co_await engine::waitUntil([this, until] {
            auto* c = PlayerControlManager::Instance;
            const bool over = !c || !c->playerMovement || !c->playerMovement->checking;
            // The deadline runs on unscaled time, so slow motion does not stretch it.
            return over || runtime().time().unscaledTime() > until;
        });
        co_await engine::waitRealSeconds(1.5);
        if (PlayerControlManager::Instance) PlayerControlManager::Instance->click_Reset();
    }
}

}  // namespace game
