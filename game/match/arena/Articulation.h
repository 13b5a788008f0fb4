#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Marks a joint outline sprite of a fighter; the arena set-up recolours or removes them from
// the Outline1 / Outline2 choices.
class Articulation : public engine::Behaviour {
public:
    static void describe(engine::Fields<Articulation>&) {}
};

}  // namespace game
