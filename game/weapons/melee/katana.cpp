/*
 * Steers the blade's own body and runs two counters after a release: Cooldown for the next attack
 * and FireCooldown for the flame. ignite() raises the steering gain in place, and fixedUpdate()
 * divides it back when the flame ends, so each multiplication needs exactly one division.
 */
#include "game/weapons/melee/katana.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void katana::describe(engine::Fields<katana>& f) {
    f.base<WeaponController>()
        .field("Cooldown", &katana::Cooldown)
        .field("FireCooldown", &katana::FireCooldown)
        .field("maniment", &katana::maniment)
        .field("rb", &katana::rb)
        .field("fire", &katana::fire)
        .field("symboleUlt", &katana::symboleUlt)
        .field("PowerAbility", &katana::PowerAbility);
}

void katana::awake() {
    bindShared();
    if (!rb) rb = gameObject().getComponent<engine::Rigidbody2D>();
    if (Cooldown <= 0) setIndicator(sideReadyColour());
}

void katana::setIndicator(engine::Color c) {
    if (symboleUlt) symboleUlt->color = c;
}

void katana::fixedUpdate() {
    const engine::Vec2 input = cooldownStep(Cooldown);
    if (Cooldown == 0) setIndicator(sideReadyColour());

    if (FireCooldown > 0) {
        FireCooldown -= 1;
        // Counting from 150, this is reached after 148 steps. The indicator then stays solid white
        // until Cooldown reaches 0 and the side's colour returns.
        if (FireCooldown == 2) {
            setIndicator({1, 1, 1, 1});
            maniment /= kFireGain;
            if (fire) fire->setActive(false);
        }
    }
    if (rb) steer(*rb, direction, maniment);

    if (directionChosen) {
        directionChosen = false;
        ignite(input);
    }
}

void katana::ignite(engine::Vec2) {
    Cooldown = kCooldown;
    if (source && PowerAbility) source->playOneShot(PowerAbility);
    if (fire) fire->setActive(true);
    FireCooldown = kFireSteps;
    // A maniment of 4 becomes 40 until the flame ends. The 375-step cooldown outlasts the flame,
    // so the gain is not applied twice.
    maniment *= kFireGain;
    setIndicator({1, 1, 1, 0.3f});
}

}  // namespace game
