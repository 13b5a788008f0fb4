#include "game/weapons/projectile/Gun.h"

namespace game {

void Gun::describe(engine::Fields<Gun>& f) {
    f.base<WeaponController>();
}

}  // namespace game
