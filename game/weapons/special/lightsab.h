#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the light saber: one blade or two. It runs the shared weapon protocol (the stick or
// the computer's direction, arming, release); its special attack comes with the weapon's behaviour.
class lightsab : public WeaponController {
public:
    static void describe(engine::Fields<lightsab>& f);
};

}  // namespace game
