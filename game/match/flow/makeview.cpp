/*
 * Pulses the object's scale by a constant amount per fixed step, turning round once taille passes
 * Maxtaille or Mintaille. awake must run first, as it derives the rest size and both limits from
 * the current x scale, replacing whatever those fields held.
 */
#include "game/match/flow/makeview.h"

#include "engine/core/GameObject.h"

namespace game {

void makeview::describe(engine::Fields<makeview>& f) {
    f.field("taille", &makeview::taille)
        .field("normaltaille", &makeview::normaltaille)
        .field("Maxtaille", &makeview::Maxtaille)
        .field("Mintaille", &makeview::Mintaille)
        .field("grow", &makeview::grow)
        .field("newButtonGrwo", &makeview::newButtonGrwo);
}

void makeview::awake() {
    taille = normaltaille = transform().localScale().x;
    Maxtaille = taille * 1.1f;
    Mintaille = taille / 1.1f;
}

void makeview::fixedUpdate() {
    const float y = newButtonGrwo ? taille * 0.5f + 0.1f : taille;
    // All three axes follow the x scale, so an uneven starting scale is lost at the first step.
    transform().setLocalScale({taille, y, taille});
    // One pulse step is a 150th of the rest size whatever that size is.
    const float c = normaltaille / 150.0f;
    // The limit is tested after the move, so taille can overshoot it by up to one step. With a
    // rest size of 1 the step is about 0.0067, and a swing from 0.909 to 1.1 takes about 29 steps.
    if (grow) {
        taille += c;
        if (taille > Maxtaille) grow = false;
    } else {
        taille -= c;
        if (taille < Mintaille) grow = true;
    }
}

}  // namespace game
