#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

// The sceptre's teleport carrier. It flies off from the sceptre; 33 steps after it was switched
// on the caster loses its collisions, the next step every body of the caster jumps to the
// carrier (a little past it, away from the torso), and the step after that the collisions come
// back, the bodies keep the carrier's flight speed (slightly damped) and the carrier goes out.
// The caster's own projectiles carry a DestroyInTime and are left where they are.
class teleport : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> Corps;         // the caster's torso
    engine::Ref<engine::GameObject> PointToChange;  // the caster, whose bodies are moved
    engine::Vec2 DistanceToTeleport;                // this jump's offset past the carrier
    float xVeloce = 0;                              // the carrier's flight speed
    float yVeloce = 0;
    int time = 0;        // steps since the carrier was switched on
    float distance = 0;  // how far the torso jumped

    static constexpr int kHideStep = 33;
    static constexpr int kJumpStep = 34;
    static constexpr int kLandStep = 35;
    static constexpr float kOvershoot = 10;  // the offset past the carrier: (carrier - torso) / 10
    static constexpr float kDamping = 1.1f;

    static void describe(engine::Fields<teleport>& f);
    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

private:
    void setCasterColliders(bool on);
};

}  // namespace game
