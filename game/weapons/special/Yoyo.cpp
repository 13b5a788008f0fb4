/*
 * Describes the flail's controller with just the shared weapon fields.
 */
#include "game/weapons/special/Yoyo.h"

namespace game {

void Yoyo::describe(engine::Fields<Yoyo>& f) {
    f.base<WeaponController>();
}

}  // namespace game
