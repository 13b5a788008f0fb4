#include "game/weapons/special/IronHand.h"

namespace game {

void IronHand::describe(engine::Fields<IronHand>& f) {
    f.field("PlayerOneOrTwo", &IronHand::PlayerOneOrTwo);
}

}  // namespace game
