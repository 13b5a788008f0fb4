/*
 * Finds an angle by scanning the table in order, so the first of two equal keys wins; each hit
 * overwrites temp, which changes what a later miss returns.
 */
#include "game/match/flow/InfoStart.h"

namespace game {

void InfoStart::describe(engine::Fields<InfoStart>& f) {
    f.field("infoStarts", &InfoStart::infoStarts).field("temp", &InfoStart::temp);
}

float InfoStart::_getInfo(const std::string& key) {
    for (const InfoStart_& e : infoStarts) {
        if (e.key == key) {
            temp = e.angle;
            return temp;
        }
    }
    return temp;
}

}  // namespace game
