/*
 * Holds the shared firing steps for weapons that reuse a pool of shots. burstShot decides whether
 * a shot is due and picks a free one; the caller then passes it to launch, which places, activates
 * and pushes it. All counters belong to the caller, so nothing is remembered here between calls.
 */
#include "game/weapons/projectile/ProjectileShot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::ProjectileShot {

engine::GameObject* firstInactive(const Pool& pool) {
    for (const auto& shot : pool) {
        if (shot && !shot->activeSelf()) return shot.get();
    }
    return nullptr;
}

engine::GameObject* burstShot(const Burst& rule, bool allowed, const Pool& pool, int& CoolDownShoot,
                              int& ReloadTime, int& ShootNumber, bool& reloads) {
    reloads = false;
    // Both counters run even while firing is not allowed, so a weapon that has waited long enough
    // shoots on the first allowed step.
    CoolDownShoot += 1;
    if (ReloadTime > 0) ReloadTime -= 1;
    if (!allowed || ReloadTime > 0 || CoolDownShoot < rule.interval) return nullptr;
    engine::GameObject* shot = firstInactive(pool);
    if (!shot) return nullptr;
    CoolDownShoot = 0;
    ShootNumber += 1;
    // With burst 3 and reload 110, the fourth shot resets the count and the fifth can come 110
    // calls later.
    if (ShootNumber > rule.burst) {
        ShootNumber = 0;
        ReloadTime = rule.reload;
        reloads = true;
    }
    return shot;
}

void place(engine::GameObject& shot, engine::Vec2 position, float rotation) {
    engine::Transform& t = shot.transform();
    // The shot keeps its own z, as the given position has only x and y.
    t.setPositionAndRotation({position.x, position.y, t.position().z}, rotation);
    if (auto* rb = shot.getComponent<engine::Rigidbody2D>()) {
        rb->setPosition(position);
        rb->setRotation(rotation);
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
}

void restart(engine::GameObject& shot) {
    shot.setActive(false);
    shot.setActive(true);
}

void pushRelative(engine::GameObject& shot, engine::Vec2 localImpulse) {
    if (auto* rb = shot.getComponent<engine::Rigidbody2D>())
        rb->addRelativeForce(localImpulse, engine::ForceMode2D::Impulse);
}

void launch(engine::GameObject& shot, engine::Vec2 position, float rotation,
            engine::Vec2 localImpulse) {
    place(shot, position, rotation);
    shot.setActive(true);
    pushRelative(shot, localImpulse);
}

}  // namespace game::ProjectileShot
