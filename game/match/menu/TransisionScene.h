#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// A full-screen black sprite that fades the scene out. Present and active when its scene
// loads, it fades from its starting opacity to clear; activated later ("Go", through Show),
// it fades to black.
class TransisionScene : public engine::Behaviour {
public:
    float Transparent = 0;
    float SpeedTrans = 0.05f;
    bool Transition = false;  // fading towards black

    static void describe(engine::Fields<TransisionScene>& f);
    // Activates the object and fades to black, even on its very first activation (when its
    // creation would otherwise still come and clear it).
    void Show();
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;

private:
    bool shownLater_ = false;
};

}  // namespace game
