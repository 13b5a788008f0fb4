#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {

class RectTransform;

// A second set of anchors, pivot, position and size for its object's RectTransform, used
// while the screen is taller than wide; the scene's own values come back in landscape. A HUD
// laid along the top of a landscape screen gets rows of its own on an upright phone.
class PortraitRect : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 size{100, 100};

    static void describe(Fields<PortraitRect>& f);

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    struct Values {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, size;
    };
    static Values read(const RectTransform& rt);
    static void write(RectTransform& rt, const Values& v);
    void apply();

    Values landscape_{};
    bool portrait_ = false;
};

}  // namespace engine
