#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the piston spear: a sliding shaft that jabs. It runs the shared weapon protocol
// (the stick or the computer's direction, arming, release); its special attack comes with the
// weapon's behaviour.
class Lance : public WeaponController {
public:
    static void describe(engine::Fields<Lance>& f);
};

}  // namespace game
