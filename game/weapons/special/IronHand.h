#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the armoured hand: fire, flight or laser. It runs the shared weapon protocol (the
// stick or the computer's direction, arming, release); its special attack comes with the weapon's
// behaviour.
class IronHand : public WeaponController {
public:
    static void describe(engine::Fields<IronHand>& f);
};

}  // namespace game
