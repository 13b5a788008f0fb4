#pragma once
#include "game/weapons/protocol/Sword.h"

namespace engine {
class CircleCollider2D;
class PointEffector2D;
}  // namespace engine

namespace game {

// The hammer: the sword's gauge and release, but it leans toward the stick between thrusts and
// spins its head instead of pushing it while the gas burns. Its knock-back field is set up at
// creation.
class Hammer : public Sword {
public:
    float maniment = 0;
    engine::Ref<engine::PointEffector2D> KnockBack;
    engine::Ref<engine::CircleCollider2D> KnockBackTaille;

    static constexpr float kKnockBackForce = 1035;
    static constexpr float kKnockBackRadius = 1.1f;

    static void describe(engine::Fields<Hammer>& f);
    void awake() override;

protected:
    float refilledEnough() const override { return kGaugeFull; }
    void thrustMove() override;
    void idleMove() override;
};

}  // namespace game
