/*
 * Registers the guitar controller with reflection, delegating wholly to WeaponController's fields.
 */
#include "game/weapons/melee/Guitarre.h"

namespace game {

void Guitarre::describe(engine::Fields<Guitarre>& f) {
    f.base<WeaponController>();
}

}  // namespace game
