#include "game/weapons/projectile/Baguette.h"

namespace game {

void Baguette::describe(engine::Fields<Baguette>& f) {
    f.base<WeaponController>();
}

}  // namespace game
