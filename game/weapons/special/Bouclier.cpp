#include "game/weapons/special/Bouclier.h"

namespace game {

void Bouclier::describe(engine::Fields<Bouclier>& f) {
    f.field("PlayerOneOrTwo", &Bouclier::PlayerOneOrTwo);
}

}  // namespace game
