/*
 * Carries no data, since GameManager finds these objects by type and activates them.
 */
#include "game/match/menu/skip.h"

namespace game {

void skip::describe(engine::Fields<skip>& f) {
    (void)f;
}

}  // namespace game
