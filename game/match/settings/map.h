#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// An arena preview of the menu; MapNum -1 is the survival course.
class map : public engine::Behaviour {
public:
    int MapNum = 0;
    int LevelADebloquer = 0;

    static void describe(engine::Fields<map>& f);
};

}  // namespace game
