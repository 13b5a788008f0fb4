#include "game/weapons/special/grappin.h"

namespace game {

void grappin::describe(engine::Fields<grappin>& f) {
    f.field("PlayerOneOrTwo", &grappin::PlayerOneOrTwo);
}

}  // namespace game
