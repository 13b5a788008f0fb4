#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Drops pooled meteors: every `fireTime` seconds, while `Enable` is set, the first copy of
// `bloc` not in play appears at kDropHeight above a random x offset from this object.
class MeteoreApparition : public engine::Behaviour {
public:
    engine::Asset<engine::Template> bloc;
    int pooledAmount = 3;
    float fireTime = 10;
    float MinPosition = 0, MaxPosition = 0;
    float xpos = 0;
    bool Enable = false;
    std::vector<engine::Ref<engine::GameObject>> blocs;

    static constexpr float kDropHeight = 40;

    static void describe(engine::Fields<MeteoreApparition>& f);
    void start() override;

    void Spawn();
};

}  // namespace game
