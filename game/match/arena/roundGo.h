#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// An arena part that turns: it rests for the first 150 fixed steps of the round, then turns
// by turnSpeed degrees a step about its own axis. Four rounds in ten it turns the other way.
class roundGo : public engine::Behaviour {
public:
    float turnSpeed = 1;  // degrees per fixed step
    int time = 0;         // fixed steps since creation
    int sens = 0;         // the draw that picks the direction

    static void describe(engine::Fields<roundGo>& f);
    void awake() override;
    void fixedUpdate() override;
};

}  // namespace game
