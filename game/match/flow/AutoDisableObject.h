#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Lets an animation event switch off the panel this object belongs to.
class AutoDisableObject : public engine::Behaviour {
public:
    static void describe(engine::Fields<AutoDisableObject>& f);
    void DisableParent();
};

}  // namespace game
