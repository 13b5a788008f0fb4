#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class GameManager;
class LeftJoystick;
class RightJoystick;

// Moves one fighter: every fixed step its arm point `rb` travels toward `direction` at `speed`
// and drags the rag-doll and the held weapon after it. The direction comes from the fighter's
// stick for a human, or from a decision made every half second for the computer. Holding the
// stick up or down near the ground charges the two abilities, a power jump and a shield.
// Weapons of the Red fighter read `AI` and `direction` from the controller on "bout2".
class PlayerDirection : public engine::Behaviour {
public:
    engine::Ref<GameManager> SkinChoose;
    engine::Vec2 direction;
    float speed = 10;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<LeftJoystick> leftJoystick;
    engine::Ref<RightJoystick> rightJoystick;
    bool PlayerOneOrTwo = false;  // false: the Blue fighter; true: the Red fighter
    bool AI = false;
    float Devx = 0;
    float Devy = 0;
    int PowerWeapon = 0;
    int Charge = 0;
    float stunBras = 0;
    engine::Ref<engine::Rigidbody2D> RelativeCorpsPoint;
    int Level = 0;
    float DirectionHaut = 0;
    int ColTime = 0;
    bool AiMaster = false;
    int AiSuivrePlayer = 0;
    int AbilityControl = 0;
    int timeShield = 0;
    engine::Ref<engine::GameObject> Shield;
    engine::Ref<engine::SpriteRenderer> AbilityBarre;
    float lol = 0;
    int ShieldIntensity = 0;
    engine::Ref<engine::AudioSource> source;
    engine::Asset<engine::AudioClip> PowerJump;
    engine::Asset<engine::AudioClip> PowerBlock;
    bool IsHuman = true;
    float PauseCherche = 1;
    float ability = 1;
    int R_Cherche = 0;
    int R_Random = 0;
    int R_Shield = 0;
    int R_Jump = 0;
    int R_Ability = 0;
    int R_Rienfaire = 0;

    // The charge the abilities need, in steps of the stick held up or down.
    static constexpr int kChargeSteps = 45;
    // Impulse of the power jump per unit of direction.
    static constexpr float kJumpImpulse = 175;
    // A computer fighter whose target has come no nearer than kProgress in kStalledSteps reaches
    // upward (kClimbLift added to its direction, the upward window ignored) for kClimbSteps.
    static constexpr int kStalledSteps = 150;
    static constexpr int kClimbSteps = 40;
    static constexpr float kProgress = 0.5f;
    static constexpr float kClimbLift = 1.5f;

    static void describe(engine::Fields<PlayerDirection>& f);
    void awake() override;
    void fixedUpdate() override;

    // The computer's choice for the next half second (repeats while the controller lives).
    void AiDecision();
    // Takes the computer level's weights (1..9, clamped), as a computer fighter does when it is
    // made; the level rules apply again before every decision.
    void takeLevel(int level);

private:
    bool onePlayer() const;
    bool leftUser() const;
    bool twoPlayerSurvival() const;
    engine::Vec2 humanInput() const;
    engine::Vec2 computerInput();
    engine::GameObject* chaseTarget();
    engine::GameObject* lookup(engine::Ref<engine::GameObject>& cache, const char* name);
    bool sameFighter(const engine::GameObject& g) const;
    void abilities();
    void clearBar();
    void releaseShield();
    void simpleDecision();
    void levelDecision();
    bool climbing();

    engine::Ref<engine::GameObject> corpsBleu_, corpsRouge_;
    float nearest_ = 1e9f;  // nearest the target has come since the last climb
    int stalled_ = 0;       // steps since it last came nearer
    int climb_ = 0;         // steps of reaching up left
};

}  // namespace game
