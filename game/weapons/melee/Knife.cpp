/*
 * Registers the Knife controller with reflection, using WeaponController's fields alone.
 */
#include "game/weapons/melee/Knife.h"

namespace game {

void Knife::describe(engine::Fields<Knife>& f) {
    f.base<WeaponController>();
}

}  // namespace game
