/*
 * Recolours two lamps every frame from the x position of the train paired with each, keeping no
 * state between frames.
 */
#include "game/match/arena/GareManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

void light(const engine::Ref<engine::GameObject>& train,
           const engine::Ref<engine::SpriteRenderer>& lamp) {
    if (!train || !lamp) return;
    // Measured from world x = 0 to either side: -79 and 80 both give red, -81 gives green.
    const bool far = std::fabs(train->transform().position().x) > 80;
    lamp->color = far ? engine::Color{0, 0.2f, 0, 0.3f} : engine::Color{1, 0, 0, 0.3f};
}

}  // namespace

void GareManager::describe(engine::Fields<GareManager>& f) {
    f.field("Train1", &GareManager::Train1)
        .field("Train2", &GareManager::Train2)
        .field("AlarmeHaut", &GareManager::AlarmeHaut)
        .field("AlarmeBas", &GareManager::AlarmeBas);
}

void GareManager::update() {
    light(Train1, AlarmeHaut);
    light(Train2, AlarmeBas);
}

}  // namespace game
