#include "game/survival/spawners/Pool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game::Pool {

void fill(engine::Behaviour& owner, const engine::Asset<engine::Template>& t, int count,
          std::vector<engine::Ref<engine::GameObject>>& pool) {
    pool.clear();
    if (!t) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* g = owner.runtime().instantiate(*t);
        if (!g) continue;
        g->setActive(false);
        pool.emplace_back(g);
    }
}

engine::GameObject* release(std::vector<engine::Ref<engine::GameObject>>& pool, engine::Vec3 at,
                            float rotation) {
    for (auto& slot : pool) {
        engine::GameObject* g = slot.get();
        if (!g || g->activeSelf()) continue;
        g->transform().setPositionAndRotation(at, rotation);
        g->setActive(true);
        return g;
    }
    return nullptr;
}

}  // namespace game::Pool
