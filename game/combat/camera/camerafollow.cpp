#include "game/combat/camera/camerafollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void camerafollow::describe(engine::Fields<camerafollow>& f) {
    f.field("Joueur", &camerafollow::Joueur)
        .field("xpos", &camerafollow::xpos)
        .field("ypos", &camerafollow::ypos)
        .field("delay", &camerafollow::delay);
}

void camerafollow::fixedUpdate() {
    if (!Joueur) return;
    const engine::Vec3 j = Joueur->transform().position();
    engine::Transform& t = transform();
    const engine::Vec3 c = t.position();
    xpos = (delay + j.x - c.x) * 3;
    ypos = (j.y - c.y) * 3;
    const float dt = runtime().time().fixedDeltaTime();
    t.translate({xpos * dt, 0});
    t.translate({0, ypos * dt});
}

}  // namespace game
