#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {

// Moves its object by `portraitOffset` (local units) while the screen is taller than wide and
// puts it back when the screen turns landscape again. A layout made for a landscape phone
// rearranges its panels for an upright one without a second copy of the scene.
class PortraitPlacement : public Behaviour {
public:
    Vec2 portraitOffset{0, 0};

    static void describe(Fields<PortraitPlacement>& f);
    bool placedForPortrait() const { return portrait_; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void apply();

    bool portrait_ = false;
};

}  // namespace engine
