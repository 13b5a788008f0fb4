#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The station's warning lights: each track's light turns translucent red while its train is
// within 80 units of the middle of the arena, and dim green otherwise.
class GareManager : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Train1;  // upper track
    engine::Ref<engine::GameObject> Train2;  // lower track
    engine::Ref<engine::SpriteRenderer> AlarmeHaut;
    engine::Ref<engine::SpriteRenderer> AlarmeBas;

    static void describe(engine::Fields<GareManager>& f);
    void update() override;
};

}  // namespace game
