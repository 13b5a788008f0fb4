/*
 * Turns foot contacts into an upward push on the fighter's body. A landing picks the speed in
 * `jump` and raises `haut`; fixedUpdate then moves `rg` until the steps run out or a contact ends.
 */
#include "game/combat/fighter/Pied.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/CombatNames.h"
#include "game/combat/damage/ContactTags.h"
#include "game/combat/fighter/PlayerDirection.h"

namespace game {

void Pied::describe(engine::Fields<Pied>& f) {
    f.field("rg", &Pied::rg)
        .field("rgPied", &Pied::rgPied)
        .field("jump", &Pied::jump)
        .field("haut", &Pied::haut)
        .field("puissanceJump", &Pied::puissanceJump)
        .field("IsPlayer", &Pied::IsPlayer)
        .field("DirectionJoueur", &Pied::DirectionJoueur)
        .field("TimeControll", &Pied::TimeControll);
}

void Pied::openWindow() {
    if (DirectionJoueur) DirectionJoueur->ColTime = kGroundWindow;
}

void Pied::onCollisionEnter(const engine::Collision2D& c) {
    if (contactTagged(c, CombatNames::kTagGround)) {
        jump.y = puissanceJump + kGroundPush;
    } else if (contactTagged(c, CombatNames::kTagBouncy)) {
        // Bouncy ground ignores puissanceJump and replaces the speed outright.
        jump.y = kBouncePush;
    } else {
        return;
    }
    TimeControll = 0;
    haut = true;
    openWindow();
}

void Pied::onCollisionExit(const engine::Collision2D& c) {
    // The end of any contact stops the push, whatever its tag; only ground and bouncy contacts
    // also reopen the window.
    haut = false;
    if (contactTagged(c, CombatNames::kTagGround) || contactTagged(c, CombatNames::kTagBouncy))
        openWindow();
}

void Pied::fixedUpdate() {
    if (!haut) return;
    if (rg) rg->movePosition(rg->position() + jump * runtime().time().fixedDeltaTime());
    TimeControll += 1;
    // Counted after the move, so an uninterrupted push makes 101 moves.
    if (TimeControll >= kPushSteps + 1) haut = false;
}

}  // namespace game
