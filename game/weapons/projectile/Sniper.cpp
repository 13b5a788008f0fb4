#include "game/weapons/projectile/Sniper.h"

namespace game {

void Sniper::describe(engine::Fields<Sniper>& f) {
    f.base<WeaponController>();
}

}  // namespace game
