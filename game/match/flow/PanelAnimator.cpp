/*
 * Plays a panel's animations by enabling its animator and setting a trigger, through methods
 * registered by name. showStart, show and hide each enable the animator again after
 * disableAnimator, but none of them reactivates the object after disableGO, so the caller must do
 * that.
 */
#include "game/match/flow/PanelAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void PanelAnimator::describe(engine::Fields<PanelAnimator>& f) {
    f.field("animator", &PanelAnimator::animator)
        .method("showStart", &PanelAnimator::showStart)
        .method("show", &PanelAnimator::show)
        .method("hide", &PanelAnimator::hide)
        .method("disableGO", &PanelAnimator::disableGO)
        .method("disableAnimator", &PanelAnimator::disableAnimator);
}

engine::Animator* PanelAnimator::anim() {
    // The lookup is kept once it succeeds; without an animator the play methods do nothing.
    if (!animator) animator = gameObject().getComponent<engine::Animator>();
    return animator.get();
}

void PanelAnimator::showStart() {
    if (engine::Animator* a = anim()) {
        a->setEnabled(true);
        a->reset();
        a->setTrigger("start");
    }
}

// Unlike showStart and hide, this sets its trigger without resetting the animator first.
void PanelAnimator::show() {
    if (engine::Animator* a = anim()) {
        a->setEnabled(true);
        a->setTrigger("show");
    }
}

void PanelAnimator::hide() {
    if (engine::Animator* a = anim()) {
        a->setEnabled(true);
        a->reset();
        a->setTrigger("hide");
    }
}

void PanelAnimator::disableGO() {
    gameObject().setActive(false);
}

void PanelAnimator::disableAnimator() {
    if (engine::Animator* a = anim()) a->setEnabled(false);
}

}  // namespace game
