#include "game/weapons/melee/katana.h"

namespace game {

void katana::describe(engine::Fields<katana>& f) {
    f.base<WeaponController>();
}

}  // namespace game
