#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Keeps a world-space group (the survival score and end screen) over the main camera, so its
// texts and its tappable buttons stay on screen while the camera runs along the course. The
// group is scaled with the camera's size against `tailleReference`, so it covers the same part
// of the screen as the camera zooms.
class SuitCamera : public engine::Behaviour {
public:
    float tailleReference = 10;

    static void describe(engine::Fields<SuitCamera>& f);
    void lateUpdate() override;
    void fixedUpdate() override;

private:
    void follow();
};

}  // namespace game
