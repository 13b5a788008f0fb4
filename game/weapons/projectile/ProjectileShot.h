#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// Pooled shots: a weapon keeps its projectiles as inactive objects and fires by taking one,
// placing it at the weapon, switching it on and pushing it in its own frame.
namespace game::ProjectileShot {

using Pool = std::vector<engine::Ref<engine::GameObject>>;

// The first object of the pool that is switched off, or null when every one is in flight (the
// shot is then skipped).
engine::GameObject* firstInactive(const Pool& pool);

// Puts the shot at `position` with `rotation` (degrees), still: a pooled object keeps no speed
// from its last flight.
void place(engine::GameObject& shot, engine::Vec2 position, float rotation);

// Switches the shot off and on again, so its components start over (a shot still in flight is
// taken back and fired anew).
void restart(engine::GameObject& shot);

// The regular fire of the gun family: a shot every `interval` steps while `allowed` (the round
// old enough, the stick pushed) and no reload runs; a shot count above `burst` starts a reload of
// `reload` steps. One call a fixed step: it counts the step on CoolDownShoot and ReloadTime and
// returns the free shot to fire, or null. A shot skipped because every one is still in flight
// counts nothing, so the next step tries again. `reloads` tells the caller the shot began one.
struct Burst {
    int interval = 0;
    int burst = 0;
    int reload = 0;
};
engine::GameObject* burstShot(const Burst& rule, bool allowed, const Pool& pool, int& CoolDownShoot,
                              int& ReloadTime, int& ShootNumber, bool& reloads);

// Fires a free shot: placed at `position` with `rotation`, switched on, and pushed by
// `localImpulse` in its own frame.
void launch(engine::GameObject& shot, engine::Vec2 position, float rotation,
            engine::Vec2 localImpulse);

// An impulse in the shot's own frame (x along its right, y along its up).
void pushRelative(engine::GameObject& shot, engine::Vec2 localImpulse);

}  // namespace game::ProjectileShot
