/*
 * Passes the base weapon's fields on as this controller's whole description.
 */
#include "game/weapons/special/InfinityGauntlet.h"

namespace game {

void InfinityGauntlet::describe(engine::Fields<InfinityGauntlet>& f) {
    f.base<WeaponController>();
}

}  // namespace game
