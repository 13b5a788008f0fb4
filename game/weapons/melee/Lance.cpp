/*
 * Registers the spear controller with reflection, using WeaponController's fields alone.
 */
#include "game/weapons/melee/Lance.h"

namespace game {

void Lance::describe(engine::Fields<Lance>& f) {
    f.base<WeaponController>();
}

}  // namespace game
