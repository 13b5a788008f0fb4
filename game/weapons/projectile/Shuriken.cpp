#include "game/weapons/projectile/Shuriken.h"

namespace game {

void Shuriken::describe(engine::Fields<Shuriken>& f) {
    f.base<WeaponController>();
}

}  // namespace game
