#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The javelins: one spear in each hand. The weapon arm leans toward the stick while the other
// arm is pulled back the opposite way, like a thrower winding up; on release a javelin
// `Montagne` flies from the spear along the last stick direction.
class Lancier : public WeaponController {
public:
    int Cooldown = 0;
    float maniment = 0;
    float ReculLance = 0;  // the pull on the other arm, against the stick
    engine::Vec2 Power;    // the last non-zero input: the throw's direction and strength
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Rigidbody2D> Bras;       // the arm the steering force pulls
    engine::Ref<engine::Rigidbody2D> AutreBras;  // the other arm, pulled back
    engine::Ref<engine::GameObject> Montagne;    // the thrown javelin
    engine::Ref<engine::SpriteRenderer> symboleUlt;
    engine::Asset<engine::AudioClip> PowerAbility;

    static constexpr int kCooldown = 200;
    static constexpr float kThrow = 25;  // impulse per unit of input

    static void describe(engine::Fields<Lancier>& f);
    void awake() override;
    void fixedUpdate() override;

private:
    void launch();
    void setIndicator(engine::Color c);
};

}  // namespace game
