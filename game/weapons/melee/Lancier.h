#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the javelin: thrown from the hand. It runs the shared weapon protocol (the stick or
// the computer's direction, arming, release); its special attack comes with the weapon's behaviour.
class Lancier : public WeaponController {
public:
    static void describe(engine::Fields<Lancier>& f);
};

}  // namespace game
