#include "game/weapons/melee/Hache.h"

namespace game {

void Hache::describe(engine::Fields<Hache>& f) {
    f.base<WeaponController>();
}

}  // namespace game
