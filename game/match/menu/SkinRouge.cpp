/*
 * Registers the same three field names as SkinBleu on a separate type, so a lookup by type tells
 * the sides apart.
 */
#include "game/match/menu/SkinRouge.h"

namespace game {

void SkinRouge::describe(engine::Fields<SkinRouge>& f) {
    f.field("num", &SkinRouge::num)
        .field("UnlockNum", &SkinRouge::UnlockNum)
        .field("Accessible", &SkinRouge::Accessible);
}

}  // namespace game
