#include "game/combat/camera/SlowMotionManager.h"

#include "engine/core/Runtime.h"
#include "game/launch/control/BadLogic.h"

namespace game {

SlowMotionManager* SlowMotionManager::Instance = nullptr;

namespace {
constexpr float kNormalStep = 0.02f;
}

void SlowMotionManager::describe(engine::Fields<SlowMotionManager>& f) {
    f.field("countSlowOnHitLate", &SlowMotionManager::countSlowOnHitLate)
        .field("countSlowOnHit", &SlowMotionManager::countSlowOnHit)
        .field("slowOnHit", &SlowMotionManager::slowOnHit)
        .field("realtimeCDOnHit", &SlowMotionManager::realtimeCDOnHit)
        .field("timeSacleOnHit", &SlowMotionManager::timeSacleOnHit)
        .field("timeScale", &SlowMotionManager::timeScale)
        .method("_SlowOnHit", &SlowMotionManager::_SlowOnHit);
}

void SlowMotionManager::awake() {
    Instance = this;
}

void SlowMotionManager::onDisable() {
    if (!slowOnHit) return;
    slowOnHit = false;
    countSlowOnHit = 0;
    countSlowOnHitLate = 0;
    engine::Time& t = runtime().time();
    t.setTimeScale(timeScale);
    t.setFixedDeltaTime(timeScale * kNormalStep);
}

void SlowMotionManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SlowMotionManager::_SlowOnHit() {
    countSlowOnHit += 1;
    if (slowOnHit) return;
    countSlowOnHitLate = countSlowOnHit;
    slowOnHit = true;
    startRoutine(waitForCalm());
}

engine::Routine SlowMotionManager::waitForCalm() {
    for (;;) {
        co_await engine::waitRealSeconds(realtimeCDOnHit);
        if (countSlowOnHitLate == countSlowOnHit) break;
        countSlowOnHitLate = countSlowOnHit;
    }
    slowOnHit = false;
    countSlowOnHit = 0;
    countSlowOnHitLate = 0;
}

void SlowMotionManager::update() {
    // The launch mode's pause owns the clock while it is set.
    if (BadLogic::pause) return;
    engine::Time& t = runtime().time();
    const float scale = slowOnHit ? timeSacleOnHit : timeScale;
    t.setTimeScale(scale);
    t.setFixedDeltaTime(scale * kNormalStep);
}

}  // namespace game
