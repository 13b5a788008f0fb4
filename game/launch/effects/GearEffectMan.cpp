/*
 * Forwards a position to its pool through a shared instance. The latest to wake holds that slot,
 * and only the holder clears it when destroyed.
 */
#include "game/launch/effects/GearEffectMan.h"

#include "game/launch/effects/CreateObjectPooling.h"

namespace game {

GearEffectMan* GearEffectMan::Instance = nullptr;

void GearEffectMan::describe(engine::Fields<GearEffectMan>& f) {
    f.field("Ob", &GearEffectMan::Ob);
}

void GearEffectMan::awake() {
    Instance = this;
}

void GearEffectMan::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GearEffectMan::play(engine::Vec2 position) {
    if (Ob) Ob->_ChooseEffect(position);
}

}  // namespace game
