/*
 * Registers the grappling hook's inherited fields; it adds none here.
 */
#include "game/weapons/special/grappin.h"

namespace game {

void grappin::describe(engine::Fields<grappin>& f) {
    f.base<WeaponController>();
}

}  // namespace game
