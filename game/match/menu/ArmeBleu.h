#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// A Blue weapon picture of the menu; shown when its num is the chosen weapon.
class ArmeBleu : public engine::Behaviour {
public:
    int num = 0;

    static void describe(engine::Fields<ArmeBleu>& f);
};

}  // namespace game
