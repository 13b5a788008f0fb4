#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class Animator;
}

namespace game {

// Drives a panel's animator through the triggers "start", "show" and "hide".
class PanelAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;  // this object's animator when left unset

    static void describe(engine::Fields<PanelAnimator>& f);
    void showStart();
    void show();
    void hide();
    void disableGO();
    void disableAnimator();

private:
    engine::Animator* anim();
};

}  // namespace game
