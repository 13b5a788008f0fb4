/*
 * Describes the armoured hand through the fields inherited from WeaponController.
 */
#include "game/weapons/special/IronHand.h"

namespace game {

void IronHand::describe(engine::Fields<IronHand>& f) {
    f.base<WeaponController>();
}

}  // namespace game
