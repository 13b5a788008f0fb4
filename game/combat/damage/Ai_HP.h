#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class PlayerDirection;
class barre;

// A one-hit chasing survival enemy. It faces the way its controller drives it; a weapon knocks
// it out (one point of survival score), and touching a human fighter costs that fighter 0.15
// of the bar and knocks it out too. About 1.6 s after the knock-out it switches itself off,
// ready to be reused, a little faster each time. Once knocked out, nothing it touches counts.
class Ai_HP : public engine::Behaviour {
public:
    engine::Ref<PlayerDirection> MouvementAi;
    bool HasTouch = false;
    engine::Ref<engine::Rigidbody2D> rb;
    float angleRot = 0;
    int time = 3;  // turn steps left once knocked out
    engine::Ref<engine::GameObject> yeuxNormal;
    engine::Ref<engine::GameObject> yeuxMort;
    engine::Ref<barre> JoueurVIe;

    static void describe(engine::Fields<Ai_HP>& f);
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& c) override;

    void TurnStep();

private:
    void knockOut();
    engine::Routine turning();
};

}  // namespace game
