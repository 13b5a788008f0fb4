#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// A Blue accessory: shown when its num is the chosen accessory; locked until prize bit
// UnlockNum is owned.
class SkinBleu : public engine::Behaviour {
public:
    int num = 0;
    int UnlockNum = 0;
    bool Accessible = false;

    static void describe(engine::Fields<SkinBleu>& f);
};

}  // namespace game
