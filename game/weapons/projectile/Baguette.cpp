/*
 * Casts one of several randomly drawn spells, announcing the next one through the trail's colour.
 * StatePower holds the spell in waiting: awake() draws the first, cast() uses it on a release and
 * then draws its successor. fixedUpdate() steers the wand and handles a release before repainting,
 * so the trail reflects a cast within the same step. Each spell takes its projectile from its own
 * pool.
 */
#include "game/weapons/projectile/Baguette.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace game {

void Baguette::describe(engine::Fields<Baguette>& f) {
    f.base<WeaponController>()
        .field("arrow", &Baguette::arrow)
        .field("caisse", &Baguette::caisse)
        .field("Teleportation", &Baguette::Teleportation)
        .field("Cooldown", &Baguette::Cooldown)
        .field("StatePower", &Baguette::StatePower)
        .field("speed", &Baguette::speed)
        .field("maniment", &Baguette::maniment)
        .field("rb", &Baguette::rb)
        .field("trail", &Baguette::trail)
        .field("PowerAbilityAttack", &Baguette::PowerAbilityAttack)
        .field("PowerAbilityShield", &Baguette::PowerAbilityShield)
        .field("PowerAbilityTeleport", &Baguette::PowerAbilityTeleport);
}

void Baguette::awake() {
    bindShared();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    drawSpell();
    paintTrail();
}

// The upper bound is excluded, so the result runs from 0 to kSpells - 1. Being called from
// awake(), it replaces whatever StatePower the template supplied.
void Baguette::drawSpell() {
    StatePower = runtime().random().intExclusive(0, kSpells);
}

void Baguette::fixedUpdate() {
    direction = normalised(readInput());
    if (coolDownTick(Cooldown)) armAndRelease(direction);
    timeFirsAtt += 1;
    if (rb) steer(*rb, direction, maniment);
    if (directionChosen) {
        directionChosen = false;
        cast();
    }
    paintTrail();
}

// The cooldown is spent and a new spell drawn even if the pool has no inactive projectile or there
// is no rigid body; in those cases nothing is launched and no sound plays.
void Baguette::cast() {
    Cooldown = kCooldown;
    if (rb) {
        const engine::Vec2 at = rb->position();
        const float turn = rb->rotation();
        if (StatePower == 0) {
            if (engine::GameObject* bolt = ProjectileShot::firstInactive(arrow)) {
                ProjectileShot::launch(*bolt, at, turn, {0, -speed});
                if (source && PowerAbilityAttack) source->playOneShot(PowerAbilityAttack);
            }
        } else if (StatePower == 1) {
            if (engine::GameObject* crate = ProjectileShot::firstInactive(caisse)) {
                // Tilted on its corner and set one unit off to the crate's own left.
                const float a = (turn + kCrateTurn) * engine::kDeg2Rad;
                // This is the crate's own x axis after tilting, so the shift follows the wand's
                // rotation. If both angles add up to 90 degrees, it is (0, 1).
                const engine::Vec2 right{std::cos(a), std::sin(a)};
                ProjectileShot::launch(*crate, at + right * kCrateShift, turn + kCrateTurn,
                                       {0, -kCrateBoost * speed});
                if (source && PowerAbilityShield) source->playOneShot(PowerAbilityShield);
            }
        } else if (engine::GameObject* carrier = ProjectileShot::firstInactive(Teleportation)) {
            ProjectileShot::launch(*carrier, at, turn, {0, -speed / kTeleportSlowdown});
            if (source && PowerAbilityTeleport) source->playOneShot(PowerAbilityTeleport);
        }
    }
    // Drawn last, so the spell just cast is the one the trail was showing.
    drawSpell();
}

void Baguette::paintTrail() {
    if (!trail) return;
    static constexpr engine::Color kSpellColours[kSpells] = {
        {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}};
    // White covers the whole cooldown, hiding the next spell until the wand is ready. The range
    // tests also protect the table lookup, as StatePower is a reflected field that can hold other
    // values.
    const engine::Color c = Cooldown > 0 || StatePower < 0 || StatePower >= kSpells
                                ? engine::Color{1, 1, 1, 1}
                                : kSpellColours[StatePower];
    trail->startColor = c;
    // The tail fades to a fifth of the head's opacity, here from 1 to 0.2.
    trail->endColor = engine::Color{c.r, c.g, c.b, c.a * 0.2f};
}

}  // namespace game
