#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the axe: a leap and a slam with a shock wave. It runs the shared weapon protocol
// (the stick or the computer's direction, arming, release); its special attack comes with the
// weapon's behaviour.
class Hache : public WeaponController {
public:
    static void describe(engine::Fields<Hache>& f);
};

}  // namespace game
