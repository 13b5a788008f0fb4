/*
 * Registers PortalGun with the inherited weapon fields, adding none itself.
 */
#include "game/weapons/special/PortalGun.h"

namespace game {

void PortalGun::describe(engine::Fields<PortalGun>& f) {
    f.base<WeaponController>();
}

}  // namespace game
