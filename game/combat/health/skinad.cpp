#include "game/combat/health/skinad.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/CombatNames.h"
#include "game/combat/damage/ContactTags.h"
#include "game/combat/damage/Equilibre.h"
#include "game/combat/damage/explsionActiveKnockBack.h"
#include "game/combat/fighter/Jambe.h"
#include "game/combat/fighter/Pied.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/settings/GameManager.h"
#include "game/weapons/WeaponNames.h"

namespace game {
namespace {

constexpr int kTouchInvincibility = 20;
constexpr int kUntouchableAt = 70;
constexpr float kReel = 100;
constexpr int kVanishSteps = 100;
constexpr float kEnemyBite = 0.014f;
constexpr float kKnockBackForce = 1000;

void enable(engine::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

void setLayerBelow(engine::GameObject& g, int layer) {
    for (engine::Transform* ch : g.transform().children()) {
        ch->gameObject().setLayer(layer);
        setLayerBelow(ch->gameObject(), layer);
    }
}

}  // namespace

void skinad::describe(engine::Fields<skinad>& f) {
    f.field("SkinChoose", &skinad::SkinChoose)
        .field("Player1", &skinad::Player1)
        .field("layer", &skinad::layer)
        .field("invincib", &skinad::invincib)
        .field("equil", &skinad::equil)
        .field("Corps1", &skinad::Corps1)
        .field("Corps2", &skinad::Corps2)
        .field("FollowPlayer1", &skinad::FollowPlayer1)
        .field("AiPart", &skinad::AiPart)
        .field("AIParent", &skinad::AIParent)
        .field("corpsCode1", &skinad::corpsCode1)
        .field("corpsCode2", &skinad::corpsCode2)
        .field("PiedCode1", &skinad::PiedCode1)
        .field("PiedCode2", &skinad::PiedCode2)
        .field("JambeCode1", &skinad::JambeCode1)
        .field("JambeCode2", &skinad::JambeCode2)
        .field("Desactive", &skinad::Desactive)
        .field("AIAllBody", &skinad::AIAllBody)
        .field("BoutAi", &skinad::BoutAi)
        .field("hauteur", &skinad::hauteur)
        .field("JoueurVIe", &skinad::JoueurVIe)
        .field("JoueurVIe2", &skinad::JoueurVIe2)
        .field("ImpactPower", &skinad::ImpactPower)
        .field("source", &skinad::source)
        .field("CoupStickman1", &skinad::CoupStickman1)
        .field("CoupStickman2", &skinad::CoupStickman2)
        .field("CoupStickman3", &skinad::CoupStickman3)
        .field("gManag", &skinad::gManag)
        .field("Manager", &skinad::Manager)
        .field("Camera", &skinad::Camera)
        .field("randomFrappe", &skinad::randomFrappe)
        .field("BonusScore", &skinad::BonusScore)
        .field("MeshSprite", &skinad::MeshSprite)
        .method("ApplyMeshSprite", &skinad::ApplyMeshSprite);
}

bool skinad::twoPlayerSurvival() const {
    return gManag && gManag->TwoPlayerSurvival;
}

bool skinad::following() const {
    return FollowPlayer1 && FollowPlayer1->enabled();
}

void skinad::awake() {
    MatchContext& match = MatchContext::of(runtime());
    if (!source) source = match.sourceOn(MatchNames::kMainCamera);
    layer = gameObject().layer();
    if (engine::GameObject* gm = match.settingsObject()) {
        Manager = gm;
        gManag = gm->getComponent<GameManager>();
        SkinChoose = gManag;
    }
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) {
        if (Player1) {
            sprite->color = AiPart ? engine::Color{0, 0, 0, 1}
                                   : (SkinChoose ? SkinChoose->skinColor2 : sprite->color);
        } else if (SkinChoose) {
            sprite->color = SkinChoose->skinColor;
        }
    }
    Corps1 = match.object(Player1 ? CombatNames::kRedTorso : CombatNames::kBlueTorso);
    Corps2 = match.object(Player1 ? CombatNames::kRedTorso2 : CombatNames::kBlueTorso2);
    if (MeshSprite) invoke("ApplyMeshSprite", 0.2f);
}

void skinad::ApplyMeshSprite() {
    if (!MeshSprite) return;
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>())
        sprite->setSprite(MeshSprite);
    if (engine::GameObject* outline = gameObject().findChild(CombatNames::kHeadOutline)) {
        if (auto* s = outline->getComponent<engine::SpriteRenderer>()) s->setSprite(MeshSprite);
    }
}

void skinad::onEnable() {
    if (!AiPart) return;
    hauteur = transform().localPosition().y;
    if (AIParent) setLayerBelow(*AIParent, kLayerRed);
}

void skinad::onDisable() {
    if (!AiPart) return;
    // Ready for reuse by the survival course.
    enable(FollowPlayer1.get(), true);
    enable(corpsCode1.get(), true);
    enable(corpsCode2.get(), true);
    enable(PiedCode1.get(), true);
    enable(PiedCode2.get(), true);
    enable(JambeCode1.get(), true);
    enable(JambeCode2.get(), true);
    Desactive = -5;
    transform().setLocalPosition({0, hauteur, transform().localPosition().z});
    transform().setLocalRotation(0);
    if (BoutAi) {
        engine::Transform& t = BoutAi->transform();
        t.setLocalPosition({0, 1.5f, t.localPosition().z});
        t.setLocalRotation(0);
    }
}

void skinad::fixedUpdate() {
    if (invincib >= 0) {
        const int before = invincib;
        invincib -= 1;
        if (before == 1) {
            gameObject().setLayer(AiPart || !twoPlayerSurvival() ? layer : kLayerBlue);
        }
    }
    if (Desactive > 0) Desactive -= 1;
    if (Desactive == 0 && AIAllBody && AIAllBody->activeSelf()) AIAllBody->setActive(false);
}

void skinad::playHit() {
    if (!source) return;
    const int pick = runtime().random().intExclusive(0, 3);
    const engine::Asset<engine::AudioClip>& clip =
        pick == 0 ? CoupStickman1 : (pick == 1 ? CoupStickman2 : CoupStickman3);
    if (clip) source->playOneShot(clip);
}

void skinad::knockOut() {
    enable(FollowPlayer1.get(), false);
    enable(corpsCode1.get(), false);
    enable(corpsCode2.get(), false);
    enable(PiedCode1.get(), false);
    enable(PiedCode2.get(), false);
    enable(JambeCode1.get(), false);
    enable(JambeCode2.get(), false);
    Desactive = kVanishSteps;
    if (JoueurVIe && JoueurVIe->Hp > 0) {
        JoueurVIe->TimeRecord += 1 + static_cast<float>(BonusScore);
    }
}

void skinad::strikeBack(const engine::Collision2D& c) {
    engine::Runtime& rt = runtime();
    engine::GameObject* other = contactObject(c);
    engine::GameObject* parent = other ? other->parentObject() : nullptr;
    if (parent && parent->name == CombatNames::kBlueRoot && JoueurVIe) JoueurVIe->Hp -= kEnemyBite;
    if (parent && parent->name == CombatNames::kRedRoot &&
        MatchContext::of(rt).object(CombatNames::kRedRoot) && JoueurVIe2) {
        JoueurVIe2->Hp -= kEnemyBite;
    }
    randomFrappe = rt.random().intExclusive(0, 4);
    if (randomFrappe != 2) return;
    auto blasts = rt.findObjectsOfType<explsionActiveKnockBack>(true);
    for (int i = 0; i < c.contactCount; ++i) {
        const engine::Vec2 p = c.getContact(i).point;
        for (explsionActiveKnockBack* k : blasts) {
            engine::GameObject& g = k->gameObject();
            if (g.name == CombatNames::kStrikeBackBlast) {
                g.setActive(false);
                engine::Transform& t = g.transform();
                t.setPosition({p.x, p.y, t.position().z});
                g.setActive(true);
                if (engine::GameObject* push = rt.find(CombatNames::kStrikeBackPush)) {
                    if (auto* e = push->getComponent<engine::PointEffector2D>()) {
                        e->forceMagnitude = kKnockBackForce;
                    }
                }
            }
            playHit();
        }
    }
}

void skinad::onCollisionEnter(const engine::Collision2D& c) {
    const int otherLayer = contactLayer(c);
    if (otherLayer == kLayerBlue || otherLayer == kLayerRed) {
        invincib += kTouchInvincibility;
        if (invincib >= kUntouchableAt) gameObject().setLayer(kLayerUntouchable);
    }
    const float speed = c.relativeVelocity.length();
    if (contactTagged(c, CombatNames::kTagWeapon)) {
        for (engine::GameObject* torso : {Corps1.get(), Corps2.get()}) {
            if (!torso) continue;
            if (auto* e = torso->getComponent<Equilibre>()) e->stun += 3 * speed + kReel;
        }
        if (AiPart && speed > ImpactPower && following()) knockOut();
    }
    engine::GameObject* other = contactObject(c);
    if (AiPart && following() && otherLayer == kLayerBlue && other &&
        other->name != WeaponNames::kSliceTeleportation) {
        strikeBack(c);
    }
}

}  // namespace game
