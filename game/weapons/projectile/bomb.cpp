#include "game/weapons/projectile/bomb.h"

namespace game {

void bomb::describe(engine::Fields<bomb>& f) {
    f.field("PlayerOneOrTwo", &bomb::PlayerOneOrTwo);
}

}  // namespace game
