#include "game/weapons/projectile/Pinceau.h"

namespace game {

void Pinceau::describe(engine::Fields<Pinceau>& f) {
    f.base<WeaponController>();
}

}  // namespace game
