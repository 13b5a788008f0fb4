#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class GameObject;
}

namespace game {

// The survival size pick-up: the first fighter body (layer 9 or 11) to touch it makes that
// whole fighter 1.3 times bigger (every body once, bodies hung under other bodies included),
// and the pick-up goes away.
class ColideResetJump : public engine::Behaviour {
public:
    bool mutation = true;
    engine::Ref<engine::GameObject> Stickman;

    static void describe(engine::Fields<ColideResetJump>& f);
    void onTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace game
