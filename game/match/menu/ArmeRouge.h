#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// A Red weapon picture of the menu; shown when its num is the chosen weapon.
class ArmeRouge : public engine::Behaviour {
public:
    int num = 0;

    static void describe(engine::Fields<ArmeRouge>& f);
};

}  // namespace game
