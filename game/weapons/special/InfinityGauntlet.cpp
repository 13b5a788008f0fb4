#include "game/weapons/special/InfinityGauntlet.h"

namespace game {

void InfinityGauntlet::describe(engine::Fields<InfinityGauntlet>& f) {
    f.field("PlayerOneOrTwo", &InfinityGauntlet::PlayerOneOrTwo);
}

}  // namespace game
