#include "game/weapons/melee/Lancier.h"

namespace game {

void Lancier::describe(engine::Fields<Lancier>& f) {
    f.base<WeaponController>();
}

}  // namespace game
