#include "game/combat/fighter/DestroyInTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void DestroyInTime::describe(engine::Fields<DestroyInTime>& f) {
    f.field("time", &DestroyInTime::time).field("timeToDesactive", &DestroyInTime::timeToDesactive);
}

void DestroyInTime::onEnable() {
    time = 0;
    const engine::Time& t = runtime().time();
    enabledStep_ = t.inFixedStep() ? t.fixedStepCount() : -1;
}

void DestroyInTime::fixedUpdate() {
    if (runtime().time().fixedStepCount() == enabledStep_) return;
    time += 1;
    if (time >= timeToDesactive) {
        time = 0;
        gameObject().setActive(false);
    }
}

}  // namespace game
