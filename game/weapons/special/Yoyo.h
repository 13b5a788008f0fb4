#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the flail: a weighted head on a string with a stomp. It runs the shared weapon
// protocol (the stick or the computer's direction, arming, release); its special attack comes with
// the weapon's behaviour.
class Yoyo : public WeaponController {
public:
    static void describe(engine::Fields<Yoyo>& f);
};

}  // namespace game
