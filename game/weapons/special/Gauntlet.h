#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the boxing gloves, one on each hand, with rocket punches. It runs the shared weapon
// protocol (the stick or the computer's direction, arming, release); its special attack comes with
// the weapon's behaviour.
class Gauntlet : public WeaponController {
public:
    static void describe(engine::Fields<Gauntlet>& f);
};

}  // namespace game
