#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::Pool {

// Makes `count` inactive copies of `t` at the scene root, in creation order.
void fill(engine::Behaviour& owner, const engine::Asset<engine::Template>& t, int count,
          std::vector<engine::Ref<engine::GameObject>>& pool);

// Places and switches on the first copy not in play; null when all are (the pool never grows).
engine::GameObject* release(std::vector<engine::Ref<engine::GameObject>>& pool, engine::Vec3 at,
                            float rotation);

}  // namespace game::Pool
