#include "game/weapons/special/lightsab.h"

namespace game {

void lightsab::describe(engine::Fields<lightsab>& f) {
    f.field("PlayerOneOrTwo", &lightsab::PlayerOneOrTwo);
}

}  // namespace game
