#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Marks a leg's hinge anchor point; kept with the doll templates, nothing reads it.
class LegFix : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> AnchorHingeJoint2d;

    static void describe(engine::Fields<LegFix>& f);
};

}  // namespace game
