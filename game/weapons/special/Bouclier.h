#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the shield: a charge or a shock wave. It runs the shared weapon protocol (the stick
// or the computer's direction, arming, release); its special attack comes with the weapon's
// behaviour.
class Bouclier : public WeaponController {
public:
    static void describe(engine::Fields<Bouclier>& f);
};

}  // namespace game
