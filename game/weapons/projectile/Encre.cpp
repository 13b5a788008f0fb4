/*
 * Drives one ink blob through flight and then one of three ends: a link to a fighter, a steel bar
 * or a coloured bar. onEnable resets everything for a new throw, fixedUpdate counts the flight and
 * pulls a linked body, and onCollisionEnter picks the outcome of a contact. HasTouch closes the
 * choice, so one throw gets one outcome. Ending goes through deactivation, whose onDisable
 * releases the joint, and lateUpdate redraws the line from wherever its two ends are by then.
 */
#include "game/weapons/projectile/Encre.h"

#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/DuelLayers.h"
#include "game/combat/CombatNames.h"
#include "game/combat/fighter/DestroyInTime.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/weapons/projectile/Pinceau.h"
#include "game/weapons/projectile/solidEncre.h"

namespace game {

namespace {

// The layers of fighter parts and what they carry: a blob touching one of these links.
bool fighterLayer(int layer) {
    using namespace DuelLayers;
    return layer == BlueBody || layer == BlueWeapon || layer == RedBody || layer == RedWeapon ||
           layer == Solid || layer == BlueSpecial || layer == RedSpecial;
}

// The tag of an object given none.
constexpr const char* kUntagged = "Untagged";

void playOn(engine::AudioSource* s, const engine::Asset<engine::AudioClip>& clip) {
    if (s && clip) s->playOneShot(clip);
}

}  // namespace

void Encre::describe(engine::Fields<Encre>& f) {
    f.field("encreOrigin", &Encre::encreOrigin)
        .field("traitFin", &Encre::traitFin)
        .field("Solid", &Encre::Solid)
        .field("angleRot", &Encre::angleRot)
        .field("Trait", &Encre::Trait)
        .field("joint", &Encre::joint)
        .field("Dir", &Encre::Dir)
        .field("CorpsGrab", &Encre::CorpsGrab)
        .field("Dist", &Encre::Dist)
        .field("time", &Encre::time)
        .field("HasTouch", &Encre::HasTouch)
        .field("PlayerOneOrTwo", &Encre::PlayerOneOrTwo)
        .field("source", &Encre::source)
        .field("PowerAbilityCaisse", &Encre::PowerAbilityCaisse)
        .field("PowerAbilityLink", &Encre::PowerAbilityLink)
        .field("PowerAbilitySolid", &Encre::PowerAbilitySolid);
}

void Encre::bindBrush(Pinceau& brush) {
    // References already set are kept; only the side and the line's colours are overwritten. A
    // brush without a trail serves as the line's start itself.
    if (!encreOrigin) encreOrigin = brush.trail ? &brush.trail->gameObject() : &brush.gameObject();
    if (!joint) joint = brush.gameObject().getComponentInChildren<engine::DistanceJoint2D>(true);
    if (!Dir) Dir = brush.wielder();
    if (!source) source = brush.source;
    PlayerOneOrTwo = brush.PlayerOneOrTwo;
    if (Trait) {
        Trait->startColor = PlayerOneOrTwo ? kRed : kBlue;
        Trait->endColor = Trait->startColor;
    }
}

// Hides the blob without deactivating its object, so a linked blob keeps running its updates to
// pull the body and draw the line.
void Encre::showBlob(bool on) {
    if (auto* c = gameObject().getComponent<engine::Collider2D>()) c->setEnabled(on);
    if (auto* s = gameObject().getComponent<engine::SpriteRenderer>()) s->setEnabled(on);
}

void Encre::onEnable() {
    showBlob(true);
    unlink();
    traitFin = &gameObject();
    time = 0;
    HasTouch = false;
    Dist = 0;
    const engine::Time& t = runtime().time();
    // Remembers a throw made inside a fixed step so that fixedUpdate can leave that step out.
    // Thrown in step 500, the blob has time 1 in step 501 and sets in step 530. Outside a fixed
    // step, -1 matches no step count.
    enabledStep_ = t.inFixedStep() ? t.fixedStepCount() : -1;
}

void Encre::onDisable() {
    unlink();
}

void Encre::unlink() {
    if (joint) {
        joint->setEnabled(false);
        joint->setConnectedBody(nullptr);
    }
    CorpsGrab = nullptr;
}

void Encre::end() {
    showBlob(false);
    gameObject().setActive(false);
}

void Encre::fixedUpdate() {
    // The throwing step is not one of the flight's steps.
    if (runtime().time().fixedStepCount() == enabledStep_) return;
    time += 1;
    if (linked()) {
        if (CorpsGrab->gameObject().activeInHierarchy()) {
            // Dist is the line's length when the link was made and is not updated, so the pull
            // stays proportional to it: at 7 units a direction of length 1 gives a force of 100.
            if (Dir) CorpsGrab->addForce(Dir->direction * Dist * kPullGain);
        } else {
            end();
        }
        return;
    }
    if (time == kSetStep && !HasTouch) {
        HasTouch = true;
        // The result is ignored: with no free piece the blob still ends and the sound still plays.
        makeBar(false);
        end();
        playOn(source.get(), PowerAbilityCaisse);
    }
}

void Encre::lateUpdate() {
    if (!Trait || !encreOrigin) return;
    const engine::GameObject* to = traitFin ? traitFin.get() : &gameObject();
    Trait->setPositionCount(2);
    Trait->setPosition(0, encreOrigin->transform().position());
    Trait->setPosition(1, to->transform().position());
}

void Encre::onCollisionEnter(const engine::Collision2D& c) {
    if (HasTouch || time < kFirstContactStep || !c.collider) return;
    engine::GameObject& other = c.collider->gameObject();
    engine::GameObject* owner = c.gameObject ? c.gameObject : &other;
    if (fighterLayer(other.layer())) {
        // These contacts return before HasTouch is set, so a blob that meets another blob, or a
        // part with no rigidbody, flies on.
        if (owner->getComponent<Encre>() || !c.rigidbody) return;
        HasTouch = true;
        playOn(source.get(), PowerAbilityLink);
        showBlob(false);
        CorpsGrab = c.rigidbody;
        traitFin = &c.rigidbody->gameObject();
        if (encreOrigin)
            Dist =
                (traitFin->transform().position() - encreOrigin->transform().position()).length();
        // Lowering the counter prolongs the link by twice the length in whole units: a Dist of 7.9
        // is cut to 7 and takes off 14.
        if (auto* life = gameObject().getComponent<DestroyInTime>())
            life->time -= 2 * static_cast<int>(Dist);
        if (joint) {
            // The body is connected before the joint is switched on, so the joint is not enabled
            // with nothing attached.
            joint->setConnectedBody(c.rigidbody);
            joint->setEnabled(true);
        }
        return;
    }
    // Untagged ground is no outcome either: the blob stays in flight and may still set as a
    // coloured bar.
    if (other.layer() == DuelLayers::Ground && other.compareTag(kUntagged)) return;
    HasTouch = true;
    playOn(source.get(), PowerAbilitySolid);
    makeBar(true);
    end();
}

bool Encre::makeBar(bool steel) {
    engine::GameObject* piece = nullptr;
    for (const auto& p : Solid) {
        if (p && !p->activeSelf()) {
            piece = p.get();
            break;
        }
    }
    if (!piece || !encreOrigin) return false;
    const engine::Vec3 a = encreOrigin->transform().position();
    const engine::Vec3 b = (traitFin ? traitFin.get() : &gameObject())->transform().position();
    const engine::Vec2 d = (b - a).xy();
    // The bar is centred on the line, turned along it and stretched in x to its length. From (0,
    // 0) to (3, 4) with angleRot 0, it sits at (1.5, 2), turned about 53 degrees, with an x scale
    // of 5.
    const float angle = std::atan2(d.y, d.x) * 180.f / std::numbers::pi_v<float> - angleRot;
    piece->transform().setPositionAndRotation((a + b) * 0.5f, angle);
    piece->transform().setLocalScale({d.length(), 1, 1});
    solidEncre* shape = piece->getComponent<solidEncre>();
    // A piece can serve as either kind in turn, so each use sets both looks, the tag and the
    // constraints again.
    if (shape) shape->setEnabled(!steel);
    engine::SpriteRenderer* box = shape ? shape->Box.get() : nullptr;
    engine::SpriteRenderer* acier = shape ? shape->barAcier.get() : nullptr;
    if (box) {
        box->gameObject().setActive(!steel);
        if (!steel) box->color = PlayerOneOrTwo ? kRed : kBlue;
    }
    if (acier) {
        acier->gameObject().setActive(steel);
        if (steel) acier->color = kSteel;
    }
    piece->tag = steel ? CombatNames::kTagBouncy : CombatNames::kTagWeapon;
    piece->setActive(true);
    if (auto* body = piece->getComponent<engine::Rigidbody2D>()) {
        // Steel is pinned where it forms, while a coloured bar is left free to move.
        body->setConstraints(steel ? engine::RigidbodyConstraints2D::FreezeAll
                                   : engine::RigidbodyConstraints2D::None);
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    // The counter starts below zero, which is what gives the bar its extra steps.
    if (auto* life = piece->getComponent<DestroyInTime>())
        life->time = steel ? -kSteelExtraLife : -kBarExtraLife;
    return true;
}

}  // namespace game
