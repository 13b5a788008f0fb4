#pragma once
#include "engine/reflect/Fields.h"
#include "game/weapons/protocol/WeaponController.h"

namespace game {

// Controller of the grappling hook: fires a hook on a rope and pulls the arm to it. It runs the
// shared weapon protocol (the stick or the computer's direction, arming, release); its special
// attack comes with the weapon's behaviour.
class grappin : public WeaponController {
public:
    static void describe(engine::Fields<grappin>& f);
};

}  // namespace game
