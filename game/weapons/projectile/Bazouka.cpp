/*
 * Runs two firing modes from one fixed step: held input leads to shoot, a release leads to
 * superShot, and both hand their rocket to launch. The order inside fixedUpdate matters, since
 * Power is refreshed before a shot reads it and superShot loads Cooldown before kickBack looks at
 * it. Cooldown doubles as the clock of the big shot's recoil: kickBack compares it with thresholds
 * to decide when to push, when to free the rotation and when to light the indicator again.
 */
#include "game/weapons/projectile/Bazouka.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

constexpr engine::Color kReady{1, 1, 1, 1};
constexpr engine::Color kCooling{0, 0, 0, 0};

}  // namespace

void Bazouka::describe(engine::Fields<Bazouka>& f) {
    f.base<WeaponController>()
        .field("arrow", &Bazouka::arrow)
        .field("SuperBullet", &Bazouka::SuperBullet)
        .field("BulletSpeed", &Bazouka::BulletSpeed)
        .field("SpeedBull", &Bazouka::SpeedBull)
        .field("CoolDownShoot", &Bazouka::CoolDownShoot)
        .field("Cooldown", &Bazouka::Cooldown)
        .field("gunsprite", &Bazouka::gunsprite)
        .field("speed", &Bazouka::speed)
        .field("Power", &Bazouka::Power)
        .field("ShootNumber", &Bazouka::ShootNumber)
        .field("ReloadTime", &Bazouka::ReloadTime)
        .field("maniment", &Bazouka::maniment)
        .field("PowerRecul", &Bazouka::PowerRecul)
        .field("rb", &Bazouka::rb)
        .field("mainHing", &Bazouka::mainHing)
        .field("SuperShootParticle", &Bazouka::SuperShootParticle)
        .field("PowerAbility", &Bazouka::PowerAbility)
        .field("PowerAbilityBigShot", &Bazouka::PowerAbilityBigShot);
}

void Bazouka::awake() {
    WeaponController::awake();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    if (!mainHing) mainHing = gameObject().getComponent<engine::HingeJoint2D>();
    // Rockets read larger in the hand of the launcher than the pool's objects are drawn.
    auto grow = [](engine::GameObject* g) {
        if (!g) return;
        // Multiplies the scale the object already has, so a second run over the same rocket would
        // leave it at 1.69 times its size.
        engine::Vec3 s = g->transform().localScale();
        g->transform().setLocalScale({s.x * kRocketScale, s.y * kRocketScale, s.z});
    };
    for (auto& r : arrow) grow(r.get());
    grow(SuperBullet.get());
    if (mainHing) mainHing->setUseLimits(false);
}

void Bazouka::fixedUpdate() {
    const engine::Vec2 input = readInput();
    direction = normalised(input);
    const bool pushed = direction.x != 0 || direction.y != 0;
    // Power keeps the last aim once the stick is centred, so a shot fired on release still has a
    // direction for its recoil.
    if (pushed) Power = direction;
    if (coolDownTick(Cooldown)) armAndRelease(direction);
    timeFirsAtt += 1;
    if (rb) steer(*rb, input, maniment);
    if (directionChosen) {
        directionChosen = false;
        superShot();
    }
    kickBack();

    // Both waits run side by side, with the stick held or not. After the fourth rocket the next
    // can leave 130 steps later, not 190, because CoolDownShoot passes 60 during the reload.
    CoolDownShoot += 1;
    if (ReloadTime > 0) ReloadTime -= 1;
    if (timeFirsAtt > kFirstAttackSteps && pushed && ReloadTime <= 0 &&
        CoolDownShoot >= kShotInterval) {
        CoolDownShoot = 0;
        shoot();
    }
}

void Bazouka::shoot() {
    engine::GameObject* rocket = nullptr;
    for (auto& r : arrow) {
        if (r && !r->activeSelf()) {
            rocket = r.get();
            break;
        }
    }
    // CoolDownShoot is already back at 0 here, so a skipped shot costs another 60-step wait but
    // does not count towards the load.
    if (!rocket) return;  // every rocket is still in flight: this shot is skipped
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    ShootNumber += 1;
    if (ShootNumber >= kShotsPerLoad) {
        ShootNumber = 0;
        ReloadTime = kReload;
    }
    rocket->setActive(false);
    BulletSpeed.y = -SpeedBull;
    launch(*rocket, BulletSpeed);
    if (rb) rb->addRelativeForce({0, kShotRecoil}, engine::ForceMode2D::Impulse);
}

void Bazouka::superShot() {
    if (source && PowerAbilityBigShot) source->playOneShot(PowerAbilityBigShot);
    Cooldown = kCooldown;
    if (gunsprite) gunsprite->color = kCooling;
    if (SuperBullet) {
        // Switching it off first lets a big rocket that is still out be taken back and fired
        // again.
        SuperBullet->setActive(false);
        BulletSpeed.y = -SpeedBull;
        launch(*SuperBullet, BulletSpeed / kSuperImpulseDivisor);
        // The big rocket keeps the launcher's heading but is drawn upright.
        if (auto* body = SuperBullet->getComponent<engine::Rigidbody2D>()) body->setRotation(0);
        // This has to follow launch, whose relative impulse depends on the rotation the body has
        // at that moment.
        SuperBullet->transform().setPositionAndRotation(SuperBullet->transform().position(), 0);
    }
    recoilMove(Power * speed * runtime().time().fixedDeltaTime());
    if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    if (SuperShootParticle) {
        SuperShootParticle->setActive(false);
        SuperShootParticle->setActive(true);
    }
    // Straight down gives y = -1 and a 45-degree downward aim about -0.707; both are below -0.7
    // and count as a jump.
    PowerRecul = Power.y < kDownAim ? kJumpRecul : kLevelRecul;
}

void Bazouka::kickBack() {
    if (Cooldown <= 0 || !rb) {
        if (Cooldown <= 0 && gunsprite) gunsprite->color = kReady;
        return;
    }
    const float dt = runtime().time().fixedDeltaTime();
    // The exact float comparison holds because superShot stores one of the two constants
    // unchanged.
    if (PowerRecul == kLevelRecul) {
        if (Cooldown > kKickUntil) {
            recoilMove(Power * speed * dt);
            rb->addRelativeForce({0, kLevelRecul}, engine::ForceMode2D::Impulse);
        }
    } else if (Cooldown > kLiftUntil) {
        // The lift is 35 / 1.7, about 20.6, and points straight up whatever the launcher's angle.
        const float lift = PowerRecul / kLiftDivisor;
        recoilMove(engine::Vec2{0, lift} * speed * dt);
        rb->addForce({0, lift}, engine::ForceMode2D::Impulse);
    }
    // An equality test: the rotation frozen by superShot is freed only in a step where Cooldown is
    // exactly 170.
    if (Cooldown == kFreeAt) rb->setConstraints(engine::RigidbodyConstraints2D::None);
}

void Bazouka::launch(engine::GameObject& rocket, engine::Vec2 impulse) {
    const engine::Transform& launcher = gameObject().transform();
    rocket.transform().setPositionAndRotation(launcher.position(), launcher.rotation());
    rocket.setActive(true);
    if (auto* body = rocket.getComponent<engine::Rigidbody2D>()) {
        body->setPosition(launcher.position().xy());
        body->setRotation(launcher.rotation());
        // Rockets are reused, so motion left from the last flight is cleared before the new
        // impulse.
        body->setVelocity({});
        body->setAngularVelocity(0);
        body->addRelativeForce(impulse, engine::ForceMode2D::Impulse);
    }
}

void Bazouka::recoilMove(engine::Vec2 by) {
    if (rb) rb->movePosition(rb->position() + by);
}

}  // namespace game
