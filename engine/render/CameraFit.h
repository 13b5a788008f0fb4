#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {

class Camera;

// Sizes an orthographic camera so that a rectangle of world units (the layout's safe area,
// centred on the camera) is always in view: on a screen narrower than the area the view
// grows taller instead of cutting the sides off. A landscape and a portrait area may be given;
// the portrait one applies while the screen is taller than wide (a zero area: use the other).
class CameraFit : public Behaviour {
public:
    Vec2 landscapeView{19.2f, 10.8f};
    Vec2 portraitView{0, 0};

    static void describe(Fields<CameraFit>& f);
    // The orthographic size that shows `view` on a screen of `screen` pixels.
    static float sizeFor(Vec2 view, Vec2 screen);
    // The area that applies to this screen.
    Vec2 viewFor(Vec2 screen) const;
    void fit();

    void awake() override;
    void update() override;
};

}  // namespace engine
