#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the infinity gauntlet: six powers in turn. It runs the shared weapon protocol (the
// stick or the computer's direction, arming, release); its special attack comes with the weapon's
// behaviour.
class InfinityGauntlet : public WeaponController {
public:
    static void describe(engine::Fields<InfinityGauntlet>& f);
};

}  // namespace game
