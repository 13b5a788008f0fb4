#include "game/survival/spawners/Createrrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/survival/spawners/Pool.h"

namespace game {

void Createrrain::describe(engine::Fields<Createrrain>& f) {
    f.field("bloc", &Createrrain::bloc)
        .field("pooledAmount", &Createrrain::pooledAmount)
        .field("TimeDepartBloc", &Createrrain::TimeDepartBloc)
        .field("fireTime", &Createrrain::fireTime)
        .field("MinPosition", &Createrrain::MinPosition)
        .field("MaxPosition", &Createrrain::MaxPosition)
        .field("hauteurObjectmin", &Createrrain::hauteurObjectmin)
        .field("hauteurObjectmax", &Createrrain::hauteurObjectmax)
        .field("xpos", &Createrrain::xpos)
        .field("ypos", &Createrrain::ypos)
        .field("blocs", &Createrrain::blocs)
        .method("Spawn", &Createrrain::Spawn);
}

void Createrrain::start() {
    Pool::fill(*this, bloc, pooledAmount, blocs);
    invokeRepeating("Spawn", TimeDepartBloc, fireTime);
}

void Createrrain::Spawn() {
    engine::Random& r = runtime().random();
    ypos = r.floatInclusive(hauteurObjectmin, hauteurObjectmax);
    xpos = r.floatInclusive(MinPosition, MaxPosition);
    Pool::release(blocs, {xpos, ypos, 0}, transform().rotation());
}

}  // namespace game
