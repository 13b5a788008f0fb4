#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// A sprite that flashes once when activated (climbs until one more step would pass 0.9, then
// falls back to clear), or with OneTime fades in and stays.
class transitionInScene : public engine::Behaviour {
public:
    float Transparent = 0;
    float SpeedTrans = 0.05f;
    bool Transition = false;  // rising
    bool OneTime = false;

    static void describe(engine::Fields<transitionInScene>& f);
    // Activates the object and starts the flash (or the fade-in), even on its first activation.
    void Show();
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;

private:
    bool shownLater_ = false;
};

}  // namespace game
