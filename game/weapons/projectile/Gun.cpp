#include "game/weapons/projectile/Gun.h"

namespace game {

void Gun::describe(engine::Fields<Gun>& f) {
    f.field("PlayerOneOrTwo", &Gun::PlayerOneOrTwo);
}

}  // namespace game
