#include "game/match/settings/map.h"

namespace game {

void map::describe(engine::Fields<map>& f) {
    f.field("MapNum", &map::MapNum).field("LevelADebloquer", &map::LevelADebloquer);
}

}  // namespace game
