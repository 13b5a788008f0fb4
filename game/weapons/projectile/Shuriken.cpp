#include "game/weapons/projectile/Shuriken.h"

namespace game {

void Shuriken::describe(engine::Fields<Shuriken>& f) {
    f.field("PlayerOneOrTwo", &Shuriken::PlayerOneOrTwo);
}

}  // namespace game
