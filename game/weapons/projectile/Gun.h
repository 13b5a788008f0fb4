#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the gun: bursts of shots and a three-bullet spread. It runs the shared weapon
// protocol (the stick or the computer's direction, arming, release); its special attack comes with
// the weapon's behaviour.
class Gun : public WeaponController {
public:
    static void describe(engine::Fields<Gun>& f);
};

}  // namespace game
