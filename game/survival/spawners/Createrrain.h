#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// A timed spawner over a fixed pool: `pooledAmount` inactive copies of `bloc` made at start,
// then, `TimeDepartBloc` seconds later and every `fireTime` seconds after, the first copy not
// in play is placed at a random point of the box [MinPosition, MaxPosition] x
// [hauteurObjectmin, hauteurObjectmax] (world) and switched on. A copy goes back to the pool
// when something switches it off; with every copy in play a spawn does nothing.
class Createrrain : public engine::Behaviour {
public:
    engine::Asset<engine::Template> bloc;
    int pooledAmount = 3;
    float TimeDepartBloc = 5;
    float fireTime = 10;
    float MinPosition = 0, MaxPosition = 0;
    float hauteurObjectmin = 0, hauteurObjectmax = 0;
    float xpos = 0, ypos = 0;
    std::vector<engine::Ref<engine::GameObject>> blocs;

    static void describe(engine::Fields<Createrrain>& f);
    void start() override;

    void Spawn();
};

}  // namespace game
