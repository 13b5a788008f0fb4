#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Runtime;

// A named scene object: tag, layer, active flag, transform and an ordered list of components.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    int layer() const { return layer_; }
    // Colliders on this object pick the new layer up at once (see onLayerChanged).
    void setLayer(int layer);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    // Name of the template this object was instantiated from ("" for plain objects).
    const std::string& templateName() const { return templateName_; }
    void setTemplateName(std::string t) { templateName_ = std::move(t); }
    // Path from the root of the scene: "Perso/Corps/Tete".
    std::string path() const;

    // Adds a component; on an active object it is woken and enabled at once.
    template <class T, class... A>
    T* addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    void attach(std::unique_ptr<Component> c);
    // The same for a component whose registered type the caller already knows (the loader).
    void attach(std::unique_ptr<Component> c, const ComponentType* type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_) {
            if (auto* t = componentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Searches this object and its descendants depth-first in child order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* ch : transform_.children()) {
            if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parentObject()) {
            if (auto* t = g->getComponent<T>()) return t;
        }
        return nullptr;
    }
    GameObject* parentObject() const {
        return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
    }
    // Child (or deeper, "a/b") by name, active or not.
    GameObject* findChild(std::string_view path) const;

    // Engine plumbing below.
    void onParentChanged();
    int rootIndex() const;
    void setRootIndex(int index);
    bool awakened() const { return awakened_; }

private:
    friend class Runtime;
    friend class Scene;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_) {
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        }
        for (Transform* ch : transform_.children()) {
            ch->gameObject().collectInChildren(out, includeInactive);
        }
    }

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string templateName_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool awakened_ = false;
};

}  // namespace engine
