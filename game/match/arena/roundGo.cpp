#include "game/match/arena/roundGo.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

void roundGo::describe(engine::Fields<roundGo>& f) {
    f.field("turnSpeed", &roundGo::turnSpeed)
        .field("time", &roundGo::time)
        .field("sens", &roundGo::sens);
}

void roundGo::awake() {
    sens = runtime().random().intInclusive(-5, 4);
    if (sens > 0) turnSpeed = -turnSpeed;
}

void roundGo::fixedUpdate() {
    ++time;
    if (time <= 150) return;
    // A part with a body turns through the solver, so fighters standing on it are carried
    // and pushed instead of being overlapped by a teleport.
    if (auto* rb = gameObject().getComponent<engine::Rigidbody2D>()) {
        rb->moveRotation(rb->rotation() + turnSpeed);
        return;
    }
    engine::Transform& t = transform();
    t.setLocalRotation(t.localRotation() + turnSpeed);
}

}  // namespace game
