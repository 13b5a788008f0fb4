/*
 * Forwards the title page's button presses to the registered match settings, and handles quitting
 * by ending those settings and changing scene.
 */
#include "game/match/menu/ButtonControl.h"

#include "engine/core/Runtime.h"
#include "game/match/MatchNames.h"
#include "game/match/settings/GameManager.h"

namespace game {

void ButtonControl::describe(engine::Fields<ButtonControl>& f) {
    // Buttons can refer to these handlers by name, so renaming a string breaks whatever uses it.
    f.method("Player1_OnClicked", &ButtonControl::Player1_OnClicked)
        .method("Player2_OnClicked", &ButtonControl::Player2_OnClicked)
        .method("Fight_OnClicked", &ButtonControl::Fight_OnClicked)
        .method("QuitGame", &ButtonControl::QuitGame)
        .method("Feedback_OnClicked", &ButtonControl::Feedback_OnClicked);
}

void ButtonControl::Player1_OnClicked() {
    // Without registered settings the press does nothing.
    if (GameManager* gm = GameManager::instance.get()) gm->Player1_OnClicked();
}
void ButtonControl::Player2_OnClicked() {
    if (GameManager* gm = GameManager::instance.get()) gm->Player2_OnClicked();
}
void ButtonControl::Fight_OnClicked() {
    if (GameManager* gm = GameManager::instance.get()) gm->Fight_OnClicked();
}

void ButtonControl::QuitGame() {
    // The scene change is requested even when there are no settings left to end.
    if (GameManager* gm = GameManager::instance.get()) gm->DestroySelfThis();
    runtime().loadScene(MatchNames::kSceneAttention);
}

}  // namespace game
