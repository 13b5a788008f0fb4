#include "game/weapons/melee/Faux.h"

namespace game {

void Faux::describe(engine::Fields<Faux>& f) {
    f.field("PlayerOneOrTwo", &Faux::PlayerOneOrTwo);
}

}  // namespace game
