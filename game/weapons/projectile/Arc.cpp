#include "game/weapons/projectile/Arc.h"

namespace game {

void Arc::describe(engine::Fields<Arc>& f) {
    f.base<WeaponController>();
}

}  // namespace game
