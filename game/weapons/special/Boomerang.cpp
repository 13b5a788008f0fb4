/*
 * Describes the boomerang by the shared weapon fields alone, adding none.
 */
#include "game/weapons/special/Boomerang.h"

namespace game {

void Boomerang::describe(engine::Fields<Boomerang>& f) {
    f.base<WeaponController>();
}

}  // namespace game
