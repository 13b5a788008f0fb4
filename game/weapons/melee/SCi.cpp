#include "game/weapons/melee/SCi.h"

namespace game {

void SCi::describe(engine::Fields<SCi>& f) {
    f.base<WeaponController>();
}

}  // namespace game
