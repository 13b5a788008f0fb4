#include "game/survival/spawners/MeteoreApparition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/survival/spawners/Pool.h"

namespace game {

void MeteoreApparition::describe(engine::Fields<MeteoreApparition>& f) {
    f.field("bloc", &MeteoreApparition::bloc)
        .field("pooledAmount", &MeteoreApparition::pooledAmount)
        .field("fireTime", &MeteoreApparition::fireTime)
        .field("MinPosition", &MeteoreApparition::MinPosition)
        .field("MaxPosition", &MeteoreApparition::MaxPosition)
        .field("xpos", &MeteoreApparition::xpos)
        .field("Enable", &MeteoreApparition::Enable)
        .field("blocs", &MeteoreApparition::blocs)
        .method("Spawn", &MeteoreApparition::Spawn);
}

void MeteoreApparition::start() {
    Pool::fill(*this, bloc, pooledAmount, blocs);
    invokeRepeating("Spawn", fireTime, fireTime);
}

void MeteoreApparition::Spawn() {
    if (!Enable) return;
    xpos = runtime().random().floatInclusive(MinPosition, MaxPosition);
    Pool::release(blocs, {transform().position().x + xpos, kDropHeight, 0}, transform().rotation());
}

}  // namespace game
