#pragma once
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class Component;
class GameObject;
class Runtime;
class SpriteRenderer;
}  // namespace engine

namespace game {

// How the duel menu finds and switches its scene content: by name over every object, active
// or not, since most of the menu sits hidden until its page or mode comes up.
class MenuObjects {
public:
    // Every object named `name` that draws a sprite (a world sprite or a UI image), whatever
    // its activity, in scene order.
    static std::vector<engine::GameObject*> spriteObjects(engine::Runtime& rt,
                                                          std::string_view name);
    // Activates or hides every sprite object named `name`.
    static void setActiveAll(engine::Runtime& rt, std::string_view name, bool active);
    // The first menu panel (MenuType object) named `name`, active or not; null when none.
    static engine::GameObject* panel(engine::Runtime& rt, std::string_view name);
    static void setPanelActive(engine::Runtime& rt, std::string_view name, bool active);

    // The object's world sprite; null when it has none.
    static engine::SpriteRenderer* sprite(engine::GameObject* obj);
    // What the object draws: its world sprite, UI image, UI text or text mesh, in that order
    // of preference; null when it draws nothing.
    static engine::Component* visual(engine::GameObject* obj);
    static bool spriteShown(engine::GameObject* obj);
    static void setSpriteShown(engine::GameObject* obj, bool shown);

    // The audio source of the active object `name`; null when it has none.
    static engine::AudioSource* sourceOn(engine::Runtime& rt, std::string_view name);
};

}  // namespace game
