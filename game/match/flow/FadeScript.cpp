/*
 * Plays fades by activating the object, enabling its animator and setting a trigger. showFade and
 * hideFade both go through fire, which undoes an earlier DisableAnim.
 */
#include "game/match/flow/FadeScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void FadeScript::describe(engine::Fields<FadeScript>& f) {
    f.field("animator", &FadeScript::animator)
        .method("showFade", &FadeScript::showFade)
        .method("hideFade", &FadeScript::hideFade)
        .method("DisableAnim", &FadeScript::DisableAnim);
}

engine::Animator* FadeScript::anim() {
    // Looked up on first use and then kept; while none is found, each call searches again.
    if (!animator) animator = gameObject().getComponent<engine::Animator>();
    return animator.get();
}

void FadeScript::fire(const char* trigger) {
    // The object is activated even when it turns out to have no animator.
    gameObject().setActive(true);
    if (engine::Animator* a = anim()) {
        a->setEnabled(true);
        a->setTrigger(trigger);
    }
}

void FadeScript::showFade() {
    fire("show");
}
void FadeScript::hideFade() {
    fire("hide");
}

void FadeScript::DisableAnim() {
    if (engine::Animator* a = anim()) a->setEnabled(false);
}

}  // namespace game
