#include "game/launch/control/LaunchPressButton.h"

#include "game/launch/control/PlayerControlManager.h"

namespace game {

void LaunchPressButton::describe(engine::Fields<LaunchPressButton>& f) {
    f.field("control", &LaunchPressButton::control);
}

void LaunchPressButton::onPointerDown(const engine::PointerEvent&) {
    if (!control) return;
    held_ = true;
    control->OnStartPress();
}

void LaunchPressButton::onPointerUp(const engine::PointerEvent&) {
    // Only a release of a press that began here launches.
    if (!control || !held_) return;
    held_ = false;
    control->OnFinishPress();
}

}  // namespace game
