#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the sniper rifle: slow strong shots. It runs the shared weapon protocol (the stick
// or the computer's direction, arming, release); its special attack comes with the weapon's
// behaviour.
class Sniper : public WeaponController {
public:
    static void describe(engine::Fields<Sniper>& f);
};

}  // namespace game
