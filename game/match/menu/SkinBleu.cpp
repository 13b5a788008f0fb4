/*
 * Registers the three values for reflection under their own names; behaviour lives in the code
 * that reads them.
 */
#include "game/match/menu/SkinBleu.h"

namespace game {

void SkinBleu::describe(engine::Fields<SkinBleu>& f) {
    f.field("num", &SkinBleu::num)
        .field("UnlockNum", &SkinBleu::UnlockNum)
        .field("Accessible", &SkinBleu::Accessible);
}

}  // namespace game
