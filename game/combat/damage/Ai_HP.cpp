#include "game/combat/damage/Ai_HP.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/DuelLayers.h"
#include "game/combat/CombatNames.h"
#include "game/combat/damage/ContactTags.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"

namespace game {

namespace {
constexpr float kMaxSpeed = 7.5f;
constexpr float kBite = 0.15f;
}  // namespace

void Ai_HP::describe(engine::Fields<Ai_HP>& f) {
    f.field("MouvementAi", &Ai_HP::MouvementAi)
        .field("HasTouch", &Ai_HP::HasTouch)
        .field("rb", &Ai_HP::rb)
        .field("angleRot", &Ai_HP::angleRot)
        .field("time", &Ai_HP::time)
        .field("yeuxNormal", &Ai_HP::yeuxNormal)
        .field("yeuxMort", &Ai_HP::yeuxMort)
        .field("JoueurVIe", &Ai_HP::JoueurVIe)
        .method("TurnStep", &Ai_HP::TurnStep);
}

void Ai_HP::awake() {
    rb = gameObject().getComponent<engine::Rigidbody2D>();
}

void Ai_HP::onEnable() {
    if (MouvementAi) {
        MouvementAi->setEnabled(true);
        if (MouvementAi->speed < kMaxSpeed) MouvementAi->speed += 0.5f;
    }
    HasTouch = false;
    if (yeuxMort) yeuxMort->setActive(false);
    if (yeuxNormal) yeuxNormal->setActive(true);
    // The turn timer belongs to the live enemy: a reused one starts it again.
    startRoutine(turning());
}

void Ai_HP::onDisable() {
    time = 3;
    HasTouch = false;
}

engine::Routine Ai_HP::turning() {
    co_await engine::waitSeconds(0.7);
    for (;;) {
        TurnStep();
        co_await engine::waitSeconds(0.4);
    }
}

void Ai_HP::fixedUpdate() {
    if (time < 0) gameObject().setActive(false);
}

void Ai_HP::TurnStep() {
    if (HasTouch) {
        time -= 1;
        return;
    }
    if (!MouvementAi) return;
    const engine::Vec2 d = MouvementAi->direction;
    transform().setRotation(std::atan2(d.y, d.x) * 57.29578f - angleRot);
}

void Ai_HP::knockOut() {
    HasTouch = true;
    if (MouvementAi) MouvementAi->setEnabled(false);
    time = 3;
    if (yeuxMort) yeuxMort->setActive(true);
    if (yeuxNormal) yeuxNormal->setActive(false);
}

void Ai_HP::onCollisionEnter(const engine::Collision2D& c) {
    engine::Log::info("AI collision");
    // A knocked-out enemy is a body lying there: poking it again must neither score a second
    // point nor hold off its vanishing.
    if (HasTouch) return;
    if (contactTagged(c, CombatNames::kTagWeapon)) {
        knockOut();
        if (JoueurVIe && JoueurVIe->Hp > 0) JoueurVIe->TimeRecord += 1;
    } else if (contactLayer(c) == DuelLayers::BlueBody) {
        if (JoueurVIe) JoueurVIe->Hp -= kBite;
        knockOut();
    }
}

}  // namespace game
