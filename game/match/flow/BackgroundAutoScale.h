#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Routine.h"

namespace game {

// Stretches a background sprite over the main camera's view once the screen size is known
// (a moment after creation); either axis can be left alone.
class BackgroundAutoScale : public engine::Behaviour {
public:
    bool noneX = false;
    bool noneY = false;
    engine::Vec3 xWidth;   // the scale after fitting the width
    engine::Vec3 yHeight;  // the scale after fitting the height

    static engine::Ref<BackgroundAutoScale> instance;
    static void describe(engine::Fields<BackgroundAutoScale>& f);
    void awake() override;
    void start() override;
    void fit();

private:
    engine::Routine fitLater();
};

}  // namespace game
