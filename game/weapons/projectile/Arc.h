#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the bow: arrows from its pool and a dodge. It runs the shared weapon protocol (the
// stick or the computer's direction, arming, release); its special attack comes with the weapon's
// behaviour.
class Arc : public WeaponController {
public:
    static void describe(engine::Fields<Arc>& f);
};

}  // namespace game
