#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the saw: a blade on an arm that lengthens. It runs the shared weapon protocol (the
// stick or the computer's direction, arming, release); its special attack comes with the weapon's
// behaviour.
class SCi : public WeaponController {
public:
    static void describe(engine::Fields<SCi>& f);
};

}  // namespace game
