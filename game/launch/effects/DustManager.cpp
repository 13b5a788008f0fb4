/*
 * Gives hit code one access point to two effect pools; a pool that is not set means no effect.
 */
#include "game/launch/effects/DustManager.h"

#include "game/launch/effects/CreateObjectPooling.h"

namespace game {

DustManager* DustManager::Instance = nullptr;

void DustManager::describe(engine::Fields<DustManager>& f) {
    f.field("obs", &DustManager::obs).field("Bloods", &DustManager::Bloods);
}

void DustManager::awake() {
    Instance = this;
}

void DustManager::onDestroy() {
    // A newer manager takes the slot over on waking, so an older one destroyed later must not
    // clear it.
    if (Instance == this) Instance = nullptr;
}

void DustManager::play(engine::Vec2 position) {
    if (obs) obs->_ChooseEffect(position);
}

void DustManager::playBlood(engine::Vec2 position) {
    if (Bloods) Bloods->_ChooseEffect(position);
}

}  // namespace game
