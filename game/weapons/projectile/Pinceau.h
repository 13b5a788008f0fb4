#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the paint brush: ink that links or hardens into bars. It runs the shared weapon
// protocol (the stick or the computer's direction, arming, release); its special attack comes with
// the weapon's behaviour.
class Pinceau : public WeaponController {
public:
    static void describe(engine::Fields<Pinceau>& f);
};

}  // namespace game
