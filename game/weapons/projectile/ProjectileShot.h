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

// An impulse in the shot's own frame (x along its right, y along its up).
void pushRelative(engine::GameObject& shot, engine::Vec2 localImpulse);

}  // namespace game::ProjectileShot
