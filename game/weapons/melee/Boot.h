#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the boots: a jump and a stomp explosion. It runs the shared weapon protocol (the
// stick or the computer's direction, arming, release); its special attack comes with the weapon's
// behaviour.
class Boot : public WeaponController {
public:
    static void describe(engine::Fields<Boot>& f);
};

}  // namespace game
