#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the boomerang: thrown, it comes back to the arm. It runs the shared weapon protocol
// (the stick or the computer's direction, arming, release); its special attack comes with the
// weapon's behaviour.
class Boomerang : public WeaponController {
public:
    static void describe(engine::Fields<Boomerang>& f);
};

}  // namespace game
