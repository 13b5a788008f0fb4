#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the sceptre: a bolt, a crate shield or a teleport, in turn. It runs the shared
// weapon protocol (the stick or the computer's direction, arming, release); its special attack
// comes with the weapon's behaviour.
class Baguette : public WeaponController {
public:
    static void describe(engine::Fields<Baguette>& f);
};

}  // namespace game
