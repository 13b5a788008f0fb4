#include "game/combat/fighter/PlayerDirection.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/CombatNames.h"
#include "game/combat/ai/AiWeights.h"
#include "game/combat/fighter/BouclierAbility.h"
#include "game/combat/fighter/DestroyInTime.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/combat/sticks/RightJoystick.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/settings/GameManager.h"

namespace game {
namespace {

constexpr float kUpThreshold = 0.7f;     // stick held up: the power jump charges
constexpr float kDownThreshold = -0.8f;  // stick held down: the shield charges
constexpr int kChargeWindow = 30;        // abilities charge only this soon after ground contact
constexpr float kShieldWeakening = 1.4f;
constexpr int kShieldRest = 100;  // inactive steps that bring the shield back to full strength
constexpr int kShieldFullSteps = 140;
constexpr float kShieldFullSize = 6;
constexpr int kTorsoFreeze = 10;

}  // namespace

void PlayerDirection::describe(engine::Fields<PlayerDirection>& f) {
    f.field("SkinChoose", &PlayerDirection::SkinChoose)
        .field("direction", &PlayerDirection::direction)
        .field("speed", &PlayerDirection::speed)
        .field("rb", &PlayerDirection::rb)
        .field("leftJoystick", &PlayerDirection::leftJoystick)
        .field("rightJoystick", &PlayerDirection::rightJoystick)
        .field("PlayerOneOrTwo", &PlayerDirection::PlayerOneOrTwo)
        .field("AI", &PlayerDirection::AI)
        .field("Devx", &PlayerDirection::Devx)
        .field("Devy", &PlayerDirection::Devy)
        .field("PowerWeapon", &PlayerDirection::PowerWeapon)
        .field("Charge", &PlayerDirection::Charge)
        .field("stunBras", &PlayerDirection::stunBras)
        .field("RelativeCorpsPoint", &PlayerDirection::RelativeCorpsPoint)
        .field("Level", &PlayerDirection::Level)
        .field("DirectionHaut", &PlayerDirection::DirectionHaut)
        .field("ColTime", &PlayerDirection::ColTime)
        .field("AiMaster", &PlayerDirection::AiMaster)
        .field("AiSuivrePlayer", &PlayerDirection::AiSuivrePlayer)
        .field("AbilityControl", &PlayerDirection::AbilityControl)
        .field("timeShield", &PlayerDirection::timeShield)
        .field("Shield", &PlayerDirection::Shield)
        .field("AbilityBarre", &PlayerDirection::AbilityBarre)
        .field("lol", &PlayerDirection::lol)
        .field("ShieldIntensity", &PlayerDirection::ShieldIntensity)
        .field("source", &PlayerDirection::source)
        .field("PowerJump", &PlayerDirection::PowerJump)
        .field("PowerBlock", &PlayerDirection::PowerBlock)
        .field("IsHuman", &PlayerDirection::IsHuman)
        .field("PauseCherche", &PlayerDirection::PauseCherche)
        .field("ability", &PlayerDirection::ability)
        .field("R_Cherche", &PlayerDirection::R_Cherche)
        .field("R_Random", &PlayerDirection::R_Random)
        .field("R_Shield", &PlayerDirection::R_Shield)
        .field("R_Jump", &PlayerDirection::R_Jump)
        .field("R_Ability", &PlayerDirection::R_Ability)
        .field("R_Rienfaire", &PlayerDirection::R_Rienfaire)
        .method("AiDecision", &PlayerDirection::AiDecision);
}

bool PlayerDirection::onePlayer() const {
    return SkinChoose && SkinChoose->OnePlayer;
}
bool PlayerDirection::leftUser() const {
    return SkinChoose && SkinChoose->LeftUser;
}
bool PlayerDirection::twoPlayerSurvival() const {
    return SkinChoose && SkinChoose->TwoPlayerSurvival;
}

void PlayerDirection::awake() {
    engine::Runtime& rt = runtime();
    PauseCherche = 1;
    ability = 1;
    MatchContext& match = MatchContext::of(rt);
    if (!source) source = match.sourceOn(MatchNames::kSoundEffect);
    ShieldIntensity = 40;
    if (engine::GameObject* gm = match.settingsObject())
        SkinChoose = gm->getComponent<GameManager>();
    // The sticks are scene objects the fighter template cannot name (one of them may already
    // be hidden in a one-player match).
    if (!leftJoystick) leftJoystick = match.leftJoystick();
    if (!rightJoystick) rightJoystick = match.rightJoystick();

    // A watched demo has no humans.
    if (rt.platform().hasFlag("demo")) AiMaster = true;
    AI = onePlayer() && PlayerOneOrTwo;
    if (AiMaster) AI = true;
    if (!AI) return;

    takeLevel(SkinChoose ? SkinChoose->AiLevel : 1);
    invokeRepeating("AiDecision", 0.5f, 0.5f);
}

void PlayerDirection::takeLevel(int level) {
    Level = AiWeights::clampLevel(level);
    const AiWeights w = AiWeights::forLevel(Level);
    R_Cherche = w.R_Cherche;
    R_Random = w.R_Random;
    R_Shield = w.R_Shield;
    R_Jump = w.R_Jump;
    R_Ability = w.R_Ability;
    R_Rienfaire = w.R_Rienfaire;
}

engine::Vec2 PlayerDirection::humanInput() const {
    if (PlayerOneOrTwo || (onePlayer() && !leftUser())) {
        return rightJoystick ? rightJoystick->inputVector.xy() : engine::Vec2{};
    }
    return leftJoystick ? leftJoystick->GetInputDirection().xy() : engine::Vec2{};
}

engine::GameObject* PlayerDirection::lookup(engine::Ref<engine::GameObject>& cache,
                                            const char* name) {
    engine::GameObject* g = cache.get();
    if (!g || !g->activeInHierarchy() || g->name != name) {
        g = MatchContext::of(runtime()).object(name);
        cache = g;
    }
    return g;
}

bool PlayerDirection::sameFighter(const engine::GameObject& g) const {
    const engine::Transform* mine = &gameObject().transform();
    const engine::Transform* theirs = &g.transform();
    while (mine->parent()) mine = mine->parent();
    while (theirs->parent()) theirs = theirs->parent();
    return mine == theirs;
}

engine::GameObject* PlayerDirection::chaseTarget() {
    if (twoPlayerSurvival()) {
        if (AiSuivrePlayer == 0) return lookup(corpsBleu_, CombatNames::kBlueTorso);
        if (AiSuivrePlayer == 1) return lookup(corpsRouge_, CombatNames::kRedTorso);
        return nullptr;
    }
    // The computer chases the Blue body; a Blue fighter under computer control (a demo)
    // chases the Red one instead of its own torso.
    engine::GameObject* g = lookup(corpsBleu_, CombatNames::kBlueTorso);
    if (g && sameFighter(*g)) g = lookup(corpsRouge_, CombatNames::kRedTorso);
    return g;
}

engine::Vec2 PlayerDirection::computerInput() {
    if (PowerWeapon >= 0) return {};
    if (Charge >= 0) return direction;
    engine::GameObject* target = chaseTarget();
    if (!target) return direction;
    return (target->transform().position().xy() - transform().position().xy()).normalized();
}

void PlayerDirection::clearBar() {
    if (!AbilityBarre) return;
    AbilityBarre->color = {0, 0, 0, 0};
    AbilityBarre->transform().setLocalScale({0, 0, 0});
}

void PlayerDirection::releaseShield() {
    engine::GameObject* shield = Shield.get();
    if (!shield) return;
    if (RelativeCorpsPoint) {
        engine::Transform& t = shield->transform();
        const engine::Vec2 p = RelativeCorpsPoint->position();
        t.setPosition({p.x, p.y, t.position().z});
    }
    auto* life = shield->getComponent<DestroyInTime>();
    auto* bubble = shield->getComponent<BouclierAbility>();
    if (life) {
        life->timeToDesactive =
            static_cast<int>(static_cast<float>(life->timeToDesactive) / kShieldWeakening);
    }
    if (bubble) bubble->sizeMax = bubble->sizeMax / kShieldWeakening;
    // Off and on again: it regrows from its base size and goes after timeToDesactive steps.
    shield->setActive(false);
    shield->setActive(true);
    timeShield = kTorsoFreeze;
    ShieldIntensity = 0;
    if (bubble && bubble->sizeMax / kShieldFullSize > 0.2f && source && PowerBlock) {
        source->playOneShot(PowerBlock, 1);
    }
}

void PlayerDirection::abilities() {
    // Charge bar.
    const bool up = direction.y > kUpThreshold;
    const bool down = direction.y < kDownThreshold;
    if (ColTime > kChargeWindow && (up || down)) {
        if (AbilityBarre) {
            lol = static_cast<float>(AbilityControl + 1) / (up ? 41.0f : 61.0f);
            AbilityBarre->color = {lol, lol, lol, lol};
            AbilityBarre->transform().setLocalScale({3 * lol, 0.27f, 1});
        }
        AbilityControl += 1;
    } else {
        AbilityControl = 0;
        clearBar();
    }

    // Shield recovery.
    if (Shield && !Shield->activeSelf()) {
        ShieldIntensity += 1;
        if (ShieldIntensity == kShieldRest) {
            if (auto* life = Shield->getComponent<DestroyInTime>()) {
                life->timeToDesactive = kShieldFullSteps;
            }
            if (auto* bubble = Shield->getComponent<BouclierAbility>()) {
                bubble->sizeMax = kShieldFullSize;
            }
        }
    }

    // Release on exactly the charge length.
    if (AbilityControl == kChargeSteps) {
        AbilityControl = 0;
        clearBar();
        if (direction.y > kUpThreshold) {
            if (RelativeCorpsPoint) {
                RelativeCorpsPoint->addForce(direction * kJumpImpulse,
                                             engine::ForceMode2D::Impulse);
            }
            if (source && PowerJump) source->playOneShot(PowerJump);
        }
        if (direction.y < kDownThreshold && Shield) releaseShield();
    }

    // The torso holds still for a moment behind a fresh shield.
    if (timeShield > 0) {
        timeShield -= 1;
        if (timeShield != 1 && RelativeCorpsPoint) RelativeCorpsPoint->setVelocity({0, 0});
    }
}

void PlayerDirection::fixedUpdate() {
    PowerWeapon -= 1;
    Charge -= 1;
    stunBras /= 1.4f;

    const engine::Vec2 base = AI ? computerInput() : humanInput();
    direction = (base + engine::Vec2{Devx, Devy}).normalized() * ability;
    if (AI && climbing()) {
        direction = (direction + engine::Vec2{0, kClimbLift}).normalized() * ability;
    } else if (direction.y > 0) {
        direction.y *= DirectionHaut;
    }

    if (IsHuman) abilities();

    // Upward steering is possible only for a while after the feet touched or left the ground.
    if (ColTime > 0) {
        DirectionHaut = 1;
        ColTime -= 1;
    } else {
        DirectionHaut = 0;
    }

    if (stunBras <= 1) {
        if (rb) {
            const float dt = runtime().time().fixedDeltaTime();
            rb->movePosition(rb->position() + direction * (speed * PauseCherche * dt));
        }
        ability = 1;
    }
}

// The computer heads straight for its target, and only a landing or a lift-off of its feet
// lets it steer upward. Pressed against a post between it and its target, or slumped on a
// ledge, it lands no more and gets no nearer, and a round against an opponent who waits on the
// other side would never end. So when its target has come no nearer for a while, it reaches
// up and over for a moment as if it had just jumped.
bool PlayerDirection::climbing() {
    if (climb_ > 0) {
        --climb_;
        return true;
    }
    const engine::GameObject* target = chaseTarget();
    if (!target) return false;
    const float d = (target->transform().position().xy() - transform().position().xy()).length();
    if (d < nearest_ - kProgress) {
        nearest_ = d;
        stalled_ = 0;
        return false;
    }
    if (++stalled_ < kStalledSteps) return false;
    stalled_ = 0;
    nearest_ = d;
    climb_ = kClimbSteps;
    return true;
}

void PlayerDirection::simpleDecision() {
    engine::Random& r = runtime().random();
    PowerWeapon = r.intExclusive(0, 4);
    if (PowerWeapon != 2) {
        Devx = r.floatInclusive(-0.7f, 0.7f);
        Devy = r.floatInclusive(-0.7f, 0.7f);
    } else {
        // A two-step halt (which also lets go of a weapon aimed by this controller), then a
        // fresh choice of which human to chase.
        Devx = Devy = 0;
        direction = {0, 0};
        AiSuivrePlayer = r.intExclusive(0, 2);
    }
}

void PlayerDirection::levelDecision() {
    engine::Random& r = runtime().random();
    AiWeights w{R_Cherche, R_Random, R_Shield, R_Jump, R_Ability, R_Rienfaire};
    w.applyLevelRules(Level);
    R_Ability = w.R_Ability;
    R_Shield = w.R_Shield;
    const int total = w.total();
    const int a = r.intExclusive(0, total);
    PauseCherche = 1;
    ability = 1;
    bool letGo = false;
    switch (w.choose(a)) {
        case AiChoice::Chase:
            Devx = Devy = 0;
            letGo = true;
            break;
        case AiChoice::Wander:
            Devx = r.floatInclusive(-1, 1);
            Devy = r.floatInclusive(-1, 1);
            PauseCherche = 0;
            break;
        case AiChoice::Crouch:
            Devy = -30;
            letGo = r.intExclusive(0, 2) == 1;
            break;
        case AiChoice::Jump:
            Devy = 30;
            letGo = r.intExclusive(0, 2) == 1;
            break;
        case AiChoice::Idle:
            PauseCherche = 0;
            break;
    }
    const int b = r.intExclusive(0, 100);
    if (letGo && b <= R_Ability && std::fabs(Devy) != 30) ability = 0;
}

void PlayerDirection::AiDecision() {
    if (!AI) return;
    if (IsHuman) {
        levelDecision();
    } else {
        simpleDecision();
    }
}

}  // namespace game
