#include "game/weapons/projectile/Arc.h"

namespace game {

void Arc::describe(engine::Fields<Arc>& f) {
    f.field("PlayerOneOrTwo", &Arc::PlayerOneOrTwo);
}

}  // namespace game
