#include "game/weapons/projectile/Bazouka.h"

namespace game {

void Bazouka::describe(engine::Fields<Bazouka>& f) {
    f.base<WeaponController>();
}

}  // namespace game
