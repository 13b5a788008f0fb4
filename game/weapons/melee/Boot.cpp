#include "game/weapons/melee/Boot.h"

namespace game {

void Boot::describe(engine::Fields<Boot>& f) {
    f.base<WeaponController>();
}

}  // namespace game
