#include "game/combat/damage/Equilibre.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void Equilibre::describe(engine::Fields<Equilibre>& f) {
    f.field("rb2D", &Equilibre::rb2D)
        .field("revSpeed", &Equilibre::revSpeed)
        .field("stun", &Equilibre::stun)
        .field("rg", &Equilibre::rg)
        .field("jump", &Equilibre::jump)
        .field("Epel", &Equilibre::Epel)
        .field("equil", &Equilibre::equil)
        .field("rot", &Equilibre::rot);
}

float Equilibre::leanOf(float degrees) {
    float a = std::remainder(degrees, 360.0f);  // (-180, 180]
    return std::sin(a * 0.5f * engine::kDeg2Rad);
}

void Equilibre::awake() {
    rb2D = gameObject().getComponent<engine::Rigidbody2D>();
    equil = this;
}

void Equilibre::fixedUpdate() {
    if (stun < 1) {
        if (rb2D) {
            rb2D->moveRotation(rb2D->rotation() + revSpeed * runtime().time().fixedDeltaTime());
        }
    } else {
        stun = (stun - 1) / 1.1f;
    }
    rot = leanOf(transform().rotation());
    revSpeed = rot * kUprightGain;
}

}  // namespace game
