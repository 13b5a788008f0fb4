/*
 * Finds menu objects by name and switches them, either whole through their active state or just
 * their drawing through a component's enabled flag. The two are independent, and the choice
 * matters to callers that search active objects only. Lookups that find nothing give null or an
 * empty list, which the switching helpers quietly accept.
 */
#include "game/match/menu/MenuObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/menu/MenuType.h"

namespace game {

std::vector<engine::GameObject*> MenuObjects::spriteObjects(engine::Runtime& rt,
                                                            std::string_view name) {
    std::vector<engine::GameObject*> out;
    rt.forEachObject([&](engine::GameObject& g) {
        // An object with the right name but no sprite or image is left out, so a text alone does
        // not match.
        if (g.name == name && !g.isDestroyed() &&
            (g.getComponent<engine::SpriteRenderer>() || g.getComponent<engine::Image>())) {
            out.push_back(&g);
        }
    });
    return out;
}

void MenuObjects::setActiveAll(engine::Runtime& rt, std::string_view name, bool active) {
    // The list is complete before the first switch, so activation does not happen during the walk
    // over the scene.
    for (engine::GameObject* g : spriteObjects(rt, name)) g->setActive(active);
}

engine::GameObject* MenuObjects::panel(engine::Runtime& rt, std::string_view name) {
    for (MenuType* m : rt.findObjectsOfType<MenuType>(true)) {
        if (m->gameObject().name == name && !m->gameObject().isDestroyed()) return &m->gameObject();
    }
    return nullptr;
}

void MenuObjects::setPanelActive(engine::Runtime& rt, std::string_view name, bool active) {
    if (engine::GameObject* p = panel(rt, name)) p->setActive(active);
}

engine::SpriteRenderer* MenuObjects::sprite(engine::GameObject* obj) {
    return obj ? obj->getComponent<engine::SpriteRenderer>() : nullptr;
}

engine::Component* MenuObjects::visual(engine::GameObject* obj) {
    if (!obj) return nullptr;
    // Only the first kind found is returned: on an object with both a sprite and a text, hiding
    // affects the sprite alone.
    if (auto* s = obj->getComponent<engine::SpriteRenderer>()) return s;
    if (auto* i = obj->getComponent<engine::Image>()) return i;
    if (auto* t = obj->getComponent<engine::Text>()) return t;
    return obj->getComponent<engine::TextMesh>();
}

bool MenuObjects::spriteShown(engine::GameObject* obj) {
    engine::Component* v = visual(obj);
    // Reads the enabled flag only; an object that is inactive can still count as shown.
    return v && v->enabled();
}

void MenuObjects::setSpriteShown(engine::GameObject* obj, bool shown) {
    if (engine::Component* v = visual(obj)) v->setEnabled(shown);
}

engine::AudioSource* MenuObjects::sourceOn(engine::Runtime& rt, std::string_view name) {
    engine::GameObject* g = rt.find(name);
    return g ? g->getComponent<engine::AudioSource>() : nullptr;
}

}  // namespace game
