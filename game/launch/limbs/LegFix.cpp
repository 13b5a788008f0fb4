#include "game/launch/limbs/LegFix.h"

namespace game {

void LegFix::describe(engine::Fields<LegFix>& f) {
    f.field("AnchorHingeJoint2d", &LegFix::AnchorHingeJoint2d);
}

}  // namespace game
