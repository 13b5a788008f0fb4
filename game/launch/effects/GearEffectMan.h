#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace game {

class CreateObjectPooling;

// Places the pooled burst of gears where a vehicle part breaks off.
class GearEffectMan : public engine::Behaviour {
public:
    static GearEffectMan* Instance;

    engine::Ref<CreateObjectPooling> Ob;

    static void describe(engine::Fields<GearEffectMan>& f);
    void awake() override;
    void onDestroy() override;

    void play(engine::Vec2 position);
};

}  // namespace game
