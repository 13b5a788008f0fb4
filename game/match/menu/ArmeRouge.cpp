/*
 * Makes num known by name to the engine's field reflection.
 */
#include "game/match/menu/ArmeRouge.h"

namespace game {

void ArmeRouge::describe(engine::Fields<ArmeRouge>& f) {
    f.field("num", &ArmeRouge::num);
}

}  // namespace game
