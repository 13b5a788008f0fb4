#include "game/weapons/melee/Boot.h"

namespace game {

void Boot::describe(engine::Fields<Boot>& f) {
    f.field("PlayerOneOrTwo", &Boot::PlayerOneOrTwo);
}

}  // namespace game
