#include "game/survival/course/SuitCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace game {

void SuitCamera::describe(engine::Fields<SuitCamera>& f) {
    f.field("tailleReference", &SuitCamera::tailleReference);
}

// Also in the fixed step: the end screen's buttons are hit-tested from the fixed step, and they
// must be where they are drawn.
void SuitCamera::fixedUpdate() {
    follow();
}
void SuitCamera::lateUpdate() {
    follow();
}

void SuitCamera::follow() {
    engine::Camera* cam = engine::Camera::main(runtime());
    if (!cam) return;
    const engine::Vec3 c = cam->transform().position();
    transform().setPosition({c.x, c.y, transform().position().z});
    if (tailleReference > 0) {
        const float k = cam->orthographicSize / tailleReference;
        transform().setLocalScale({k, k, 1});
    }
}

}  // namespace game
