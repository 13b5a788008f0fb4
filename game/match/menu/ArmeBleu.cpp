/*
 * Registers num by name with the engine's field reflection.
 */
#include "game/match/menu/ArmeBleu.h"

namespace game {

void ArmeBleu::describe(engine::Fields<ArmeBleu>& f) {
    f.field("num", &ArmeBleu::num);
}

}  // namespace game
