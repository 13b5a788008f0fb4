#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class Animator;
}

namespace game {

// A full-screen fade played by its animator ("show" darkens, "hide" clears).
class FadeScript : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;  // this object's animator when left unset

    static void describe(engine::Fields<FadeScript>& f);
    void showFade();
    void hideFade();
    void DisableAnim();

private:
    void fire(const char* trigger);
    engine::Animator* anim();
};

}  // namespace game
