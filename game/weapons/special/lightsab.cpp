/*
 * Describes the light saber by its base class's fields alone.
 */
#include "game/weapons/special/lightsab.h"

namespace game {

void lightsab::describe(engine::Fields<lightsab>& f) {
    f.base<WeaponController>();
}

}  // namespace game
