/*
 * Runs shooting and dodging side by side on separate counters. While the stick is pushed,
 * fixedUpdate() pulls the limbs with draw() and calls shoot() at intervals; a release, once
 * CooldownUlt is below zero, leads to dodge(). Power remembers the last aim, because the input is
 * back at zero when the dodge needs it. lateUpdate() only draws the string, from the input and
 * Cooldown left by the last physics step.
 */
#include "game/weapons/projectile/Arc.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/DuelLayers.h"
#include "game/weapons/WeaponNames.h"

namespace game {

namespace {

constexpr engine::Color kReadyBlue{0, 0.7f, 1, 1};
constexpr engine::Color kReadyRed{1, 0, 0, 1};
constexpr engine::Color kCooling{0, 0, 0, 1};

// The draw's forces: the string arm pulls back against the aim, the hand and forearm forward
// along it, each lifted a little so the arm stays up.
constexpr float kArmLift = 0.2f, kArmGain = 300.0f / 3;
constexpr float kHandLift = 0.4f, kHandGain = 100.0f / 3;
constexpr float kForearmGain = 100.0f / 4;

}  // namespace

void Arc::describe(engine::Fields<Arc>& f) {
    f.base<WeaponController>()
        .field("Cooldown", &Arc::Cooldown)
        .field("CooldownUlt", &Arc::CooldownUlt)
        .field("CoolDownShoot", &Arc::CoolDownShoot)
        .field("SuperBullet", &Arc::SuperBullet)
        .field("BulletSpeed", &Arc::BulletSpeed)
        .field("Speed", &Arc::Speed)
        .field("dash", &Arc::dash)
        .field("Power", &Arc::Power)
        .field("gunsprite", &Arc::gunsprite)
        .field("PlayerParent", &Arc::PlayerParent)
        .field("Corps", &Arc::Corps)
        .field("BrasCorrection", &Arc::BrasCorrection)
        .field("AvantBras2", &Arc::AvantBras2)
        .field("rb", &Arc::rb)
        .field("ArcFil", &Arc::ArcFil)
        .field("AttachFil1", &Arc::AttachFil1)
        .field("AttachFil2", &Arc::AttachFil2)
        .field("Bras", &Arc::Bras)
        .field("PowerAbility", &Arc::PowerAbility)
        .field("PowerAbilityUltime", &Arc::PowerAbilityUltime);
}

void Arc::awake() {
    WeaponController::awake();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    if (!BrasCorrection) BrasCorrection = gameObject().getComponent<engine::HingeJoint2D>();
    if (BrasCorrection) {
        BrasCorrection->setLimits({-1, 1});
        BrasCorrection->setUseLimits(true);
    }
    // The topmost ancestor is taken as the archer. This must precede the two lookups below, which
    // search under PlayerParent.
    if (!PlayerParent) {
        engine::GameObject* root = &gameObject();
        while (root->parentObject()) root = root->parentObject();
        PlayerParent = root;
    }
    if (!AvantBras2) AvantBras2 = limb(WeaponNames::kBowDrawForearm);
    if (!Bras && PlayerParent) Bras = PlayerParent->findChild(WeaponNames::kBowDrawHand);
}

// Returns null when the archer, the named child or its rigid body is absent, so callers test the
// result before applying force.
engine::Rigidbody2D* Arc::limb(const char* name) const {
    if (!PlayerParent) return nullptr;
    engine::GameObject* g = PlayerParent->findChild(name);
    return g ? g->getComponent<engine::Rigidbody2D>() : nullptr;
}

void Arc::fixedUpdate() {
    Cooldown -= 1;
    CooldownUlt -= 1;
    CoolDownShoot += 1;
    timeFirsAtt += 1;

    input_ = readInput();
    direction = normalised(input_);
    if (direction.x != 0 || direction.y != 0) Power = direction;
    const bool pushed = direction.x != 0 || direction.y != 0;

    if (rb && Cooldown <= kFreeBowBelow) rb->setConstraints(engine::RigidbodyConstraints2D::None);
    // After a shot sets Cooldown to 30, pulling resumes 30 steps later, leaving about 20 steps of
    // draw before the next arrow is due at 50.
    if (Cooldown <= 0 && pushed) draw(direction);
    if (pushed && timeFirsAtt > kFirstAttackSteps) {
        if (CoolDownShoot == kDrawSound && source && PowerAbility)
            source->playOneShot(PowerAbility);
        // CoolDownShoot also counts while the stick is centred, so after a long pause a push can
        // loose an arrow at once. It is reset before shoot(), so a shot skipped for want of a free
        // arrow still costs the full 50 steps.
        if (CoolDownShoot >= kShootEvery) {
            CoolDownShoot = 0;
            shoot();
        }
    }

    // The ready colour is painted before the dodge is handled, so on the step of a dodge the
    // cooling colour set there wins.
    if (CooldownUlt < 0) {
        armAndRelease(direction);
        if (gunsprite) gunsprite->color = PlayerOneOrTwo ? kReadyRed : kReadyBlue;
    }
    if (directionChosen) {
        directionChosen = false;
        dodge();
    }
    // The dodge starts the count at 200, so the look is restored 200 - 140 = 60 steps later.
    if (CooldownUlt == kDodgeEnds) look_.restore();
}

// For an aim of (1, 0) the string arm gets (-1, 0.2) * 100 = (-100, 20), the hand about (33.3,
// 13.3) and the forearm (25, 10).
void Arc::draw(engine::Vec2 input) {
    if (engine::Rigidbody2D* arm = limb(WeaponNames::kBowDrawArm))
        arm->addForce(((input * -1.0f) + engine::Vec2{0, kArmLift}) * kArmGain);
    if (engine::Rigidbody2D* hand = limb(WeaponNames::kBowDrawHand))
        hand->addForce((input + engine::Vec2{0, kHandLift}) * kHandGain);
    if (AvantBras2) AvantBras2->addForce((input + engine::Vec2{0, kHandLift}) * kForearmGain);
}

void Arc::shoot() {
    engine::GameObject* arrow = nullptr;
    for (auto& a : SuperBullet) {
        if (a && !a->activeSelf()) {
            arrow = a.get();
            break;
        }
    }
    if (!arrow) return;  // every arrow is still in flight or stuck: this shot is skipped
    Cooldown = kAfterShot;
    const engine::Transform& bow = gameObject().transform();
    engine::Vec3 at = bow.position();
    const engine::Vec2 up = bow.up();
    at.x += up.x * kArrowLead;
    at.y += up.y * kArrowLead;
    arrow->transform().setPositionAndRotation(at, bow.rotation());
    arrow->setActive(true);
    if (auto* body = arrow->getComponent<engine::Rigidbody2D>()) {
        // A pooled arrow may keep motion from its last flight, which would add to the new impulse.
        body->setVelocity({});
        body->setAngularVelocity(0);
        // The impulse is in the arrow's own axes, and the arrow has just taken the bow's rotation,
        // so y points along the bow's up. With Speed 10 the y impulse is 10 * 1.23 = 12.3.
        BulletSpeed.y = Speed;
        body->addRelativeForce(BulletSpeed * kArrowBoost, engine::ForceMode2D::Impulse);
    }
    if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
}

void Arc::dodge() {
    CooldownUlt = kDodgeCooldown;
    if (gunsprite) gunsprite->color = kCooling;
    if (source && PowerAbilityUltime) source->playOneShot(PowerAbilityUltime);
    look_.apply(PlayerParent.get(), DodgeLook::kAlpha, DuelLayers::Untouchable);
    if (Corps) Corps->addForce(Power * dash, engine::ForceMode2D::Impulse);
}

// Ends a dodge cut short by disabling the bow, since the count in fixedUpdate() may then not reach
// 140 and the archer would stay see-through and untouchable.
void Arc::onDisable() {
    look_.restore();
}

void Arc::lateUpdate() {
    if (!ArcFil || !AttachFil1 || !AttachFil2) return;
    if (Cooldown >= kShootEvery) return;
    const engine::Vec3 a = AttachFil1->transform().position();
    const engine::Vec3 b = AttachFil2->transform().position();
    engine::Vec3 mid = a;
    // The raw input length is tested because a normalised one would hide how far the stick is
    // pushed. Otherwise the middle point stays on the first attach point, so the three-point line
    // looks like a straight string.
    if (Cooldown <= 0 && input_.length() > kArmLength && Bras) mid = Bras->transform().position();
    ArcFil->setPositionCount(3);
    ArcFil->setPosition(0, {a.x, a.y, kStringDepth});
    ArcFil->setPosition(1, {mid.x, mid.y, kStringDepth});
    ArcFil->setPosition(2, {b.x, b.y, kStringDepth});
}

}  // namespace game
