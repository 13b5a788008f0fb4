#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Collision2D;
}  // namespace engine

namespace game {

// A pooled bow arrow: it turns point first along its flight, sticks on its first contact
// (its rotation frozen) and vanishes 7 steps later, leaving its impact effect.
class arrow : public engine::Behaviour {
public:
    bool HasTouch = false;
    int TimeDestroy = 0;
    float angleRot = 0;  // the sprite's own heading: atan2 of its nose direction, in degrees
    engine::Ref<engine::GameObject> shootExplosion;
    engine::Ref<engine::Rigidbody2D> rb;

    // After a first contact, the steps left until the arrow vanishes.
    static constexpr int kStuckSteps = 8;

    static void describe(engine::Fields<arrow>& f);
    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& c) override;
};

}  // namespace game
