/*
 * Supplies the pickaxe controller's description to the reflection system.
 */
#include "game/weapons/melee/Pioche.h"

namespace game {

void Pioche::describe(engine::Fields<Pioche>& f) {
    f.base<WeaponController>();
}

}  // namespace game
