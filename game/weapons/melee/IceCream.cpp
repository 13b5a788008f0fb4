/*
 * Registers the IceCream controller with reflection, using WeaponController's fields alone.
 */
#include "game/weapons/melee/IceCream.h"

namespace game {

void IceCream::describe(engine::Fields<IceCream>& f) {
    f.base<WeaponController>();
}

}  // namespace game
