#include "game/weapons/melee/Knife.h"

namespace game {

void Knife::describe(engine::Fields<Knife>& f) {
    f.field("PlayerOneOrTwo", &Knife::PlayerOneOrTwo);
}

}  // namespace game
