#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A re-usable hit effect: activating its object plays its particles, and the object switches
// itself off once they have died out, ready for the next activation.
class HitControl : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particle;  // its own, taken at the first enable

    static void describe(engine::Fields<HitControl>& f);
    void onEnable() override;
    void onDisable() override;
    void update() override;
};

}  // namespace game
