#include "game/weapons/melee/Faux.h"

namespace game {

void Faux::describe(engine::Fields<Faux>& f) {
    f.base<WeaponController>();
}

}  // namespace game
