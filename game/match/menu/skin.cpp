/*
 * Carries no data, since GameManager::lockTestPasses finds accessory pictures by this type.
 */
#include "game/match/menu/skin.h"

namespace game {

void skin::describe(engine::Fields<skin>& f) {
    (void)f;
}

}  // namespace game
