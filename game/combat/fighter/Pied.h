#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class PlayerDirection;

// A foot: when it lands on the ground it pushes the fighter's body up for a while (standing),
// and every landing or lift-off opens the controller's window for upward steering and the
// abilities. Bouncy ground throws the body much higher.
class Pied : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rg;      // the body held up
    engine::Ref<engine::Rigidbody2D> rgPied;  // the foot's own body
    engine::Vec2 jump;
    bool haut = false;
    float puissanceJump = 0;
    bool IsPlayer = true;
    engine::Ref<PlayerDirection> DirectionJoueur;
    int TimeControll = 0;

    static constexpr float kGroundPush = 5.5f;
    static constexpr float kBouncePush = 25;
    static constexpr int kPushSteps = 100;
    static constexpr int kGroundWindow = 100;

    static void describe(engine::Fields<Pied>& f);
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& c) override;
    void onCollisionExit(const engine::Collision2D& c) override;

private:
    void openWindow();
};

}  // namespace game
