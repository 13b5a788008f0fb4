/*
 * Registers the shield with the shared WeaponController fields and no others.
 */
#include "game/weapons/special/Bouclier.h"

namespace game {

void Bouclier::describe(engine::Fields<Bouclier>& f) {
    f.base<WeaponController>();
}

}  // namespace game
