/*
 * Gives the gloves' controller the field description of its base class.
 */
#include "game/weapons/special/Gauntlet.h"

namespace game {

void Gauntlet::describe(engine::Fields<Gauntlet>& f) {
    f.base<WeaponController>();
}

}  // namespace game
