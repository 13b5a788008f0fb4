#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class GameObject;
}

namespace game {

// A pooled shot (a bullet, a big shot): it vanishes a few steps after its first contact and
// leaves its impact flash where it was. `TimeDestroy` counts down every step; a contact while
// it is not already counting sets the fuse, shorter against a weapon part or when
// `InstantDestroy`, and the step it goes from 2 to 1 the shot switches itself off.
class ball : public engine::Behaviour {
public:
    int TimeDestroy = 0;
    bool InstantDestroy = false;
    bool IsViolet = false;  // a shot without an impact flash
    engine::Ref<engine::GameObject> shootExplosion;

    // Steps from the first contact to the switch-off (the fuse passes 1 that many steps on).
    static constexpr int kFuse = 5;
    static constexpr int kFuseOnWeapon = 4;
    static constexpr int kFuseInstant = 2;

    static void describe(engine::Fields<ball>& f);
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& c) override;
    void onTriggerEnter(engine::Collider2D& other) override;

private:
    void touched(const engine::GameObject* other);
    void showExplosion();
};

}  // namespace game
