#include "game/weapons/projectile/bomb.h"

namespace game {

void bomb::describe(engine::Fields<bomb>& f) {
    f.base<WeaponController>();
}

}  // namespace game
