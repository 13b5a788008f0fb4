#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the shuriken: throwing stars and a fire dash. It runs the shared weapon protocol
// (the stick or the computer's direction, arming, release); its special attack comes with the
// weapon's behaviour.
class Shuriken : public WeaponController {
public:
    static void describe(engine::Fields<Shuriken>& f);
};

}  // namespace game
