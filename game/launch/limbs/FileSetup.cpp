#include "game/launch/limbs/FileSetup.h"

namespace game {

void FileSetup::describe(engine::Fields<FileSetup>& f) {
    f.field("colorNormal", &FileSetup::colorNormal);
}

}  // namespace game
