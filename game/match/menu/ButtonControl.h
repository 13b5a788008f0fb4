#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// What the title page's UI buttons call: the three modes on the registered match settings,
// and the quit button.
class ButtonControl : public engine::Behaviour {
public:
    static void describe(engine::Fields<ButtonControl>& f);

    void Player1_OnClicked();
    void Player2_OnClicked();
    void Fight_OnClicked();
    // Ends the match settings (the next "Menu" starts from the defaults) and leaves for the
    // quit scene.
    void QuitGame();
    void Feedback_OnClicked() {}
};

}  // namespace game
