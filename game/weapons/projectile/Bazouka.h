#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the rocket launcher: rockets and rocket jumps. It runs the shared weapon protocol
// (the stick or the computer's direction, arming, release); its special attack comes with the
// weapon's behaviour.
class Bazouka : public WeaponController {
public:
    static void describe(engine::Fields<Bazouka>& f);
};

}  // namespace game
