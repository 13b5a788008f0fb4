/*
 * Builds the copies under this object and lends them out by switching them on. The active flag is
 * the only busy mark, so a copy is free again as soon as it goes inactive.
 */
#include "game/launch/effects/CreateObjectPooling.h"

#include <string>

#include "engine/core/Runtime.h"

namespace game {

void CreateObjectPooling::describe(engine::Fields<CreateObjectPooling>& f) {
    f.field("pref", &CreateObjectPooling::pref)
        .field("objectsPool", &CreateObjectPooling::objectsPool)
        .field("maxnumOb", &CreateObjectPooling::maxnumOb);
}

void CreateObjectPooling::awake() {
    if (!pref) return;
    const std::string base = pref->root.name;
    for (int i = 0; i < maxnumOb; ++i) {
        engine::GameObject* g = runtime().instantiate(*pref, &gameObject());
        g->setActive(false);
        g->name = base + std::to_string(i);
        objectsPool.emplace_back(g);
    }
}

engine::GameObject* CreateObjectPooling::_ChooseEffect(engine::Vec3 pos) {
    for (auto& slot : objectsPool) {
        engine::GameObject* g = slot.get();
        if (!g || g->activeSelf()) continue;
        // Detached, the effect no longer moves or hides with the pool's object. It is not attached
        // again later; objectsPool still finds it.
        g->transform().setParent(nullptr);
        g->transform().setPosition(pos);
        g->setActive(true);
        return g;
    }
    return nullptr;
}

}  // namespace game
