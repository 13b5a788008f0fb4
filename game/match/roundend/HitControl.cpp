/*
 * Plays the particles on enable and polls them in update; once they stop, deactivating the object
 * leads to onDisable, which clears them so that the next enable starts empty.
 */
#include "game/match/roundend/HitControl.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void HitControl::describe(engine::Fields<HitControl>& f) {
    f.field("particle", &HitControl::particle);
}

void HitControl::onEnable() {
    if (!particle) particle = gameObject().getComponent<engine::ParticleSystem>();
    if (particle) particle->play();
}

void HitControl::onDisable() {
    if (particle) particle->clear();
}

void HitControl::update() {
    if (particle && particle->isStopped()) gameObject().setActive(false);
}

}  // namespace game
