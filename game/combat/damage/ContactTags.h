#pragma once
#include <string_view>

namespace engine {
class Collision2D;
class Collider2D;
class GameObject;
}  // namespace engine

namespace game {

// Whether the other side of a contact carries a tag: on the touched collider's own object or on
// the object of the body it belongs to (an arena may tag a ground block's root or its collider).
bool contactTagged(const engine::Collision2D& c, std::string_view tag);
bool colliderTagged(const engine::Collider2D& c, std::string_view tag);
// The layer of the other side's body object (its collider's object when it has no body).
int contactLayer(const engine::Collision2D& c);
// The object standing for the other side: its body's object, else its collider's object.
engine::GameObject* contactObject(const engine::Collision2D& c);

}  // namespace game
