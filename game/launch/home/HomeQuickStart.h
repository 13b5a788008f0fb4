#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Routine.h"

namespace game {

// Takes the home screen straight on to the play scene with the chosen arena, so a player can
// launch at once while the home screen has no arena list of its own.
class HomeQuickStart : public engine::Behaviour {
public:
    float delay = 0.5f;  // seconds of real time before the play scene loads

    static void describe(engine::Fields<HomeQuickStart>& f);
    void start() override;

private:
    engine::Routine open();
};

}  // namespace game
