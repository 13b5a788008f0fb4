#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition, like members of a class.
    while (!components_.empty()) components_.pop_back();
}

Runtime& GameObject::runtime() const {
    return scene_->runtime();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31 || layer == layer_) return;
    layer_ = layer;
    for (auto& c : components_) c->onLayerChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    runtime().objectActivationChanged(*this);
}

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* g = parentObject(); g; g = g->parentObject()) p = g->name + "/" + p;
    return p;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    const Component& component = *c;
    const ComponentType* type = ComponentRegistry::instance().find(typeid(component));
    attach(std::move(c), type);
}

void GameObject::attach(std::unique_ptr<Component> c, const ComponentType* type) {
    c->owner_ = this;
    c->type_ = type;
    c->typeId_ = type ? type->id : 0;
    Component& ref = *c;
    components_.push_back(std::move(c));
    runtime().componentAttached(ref);
}

GameObject* GameObject::findChild(std::string_view p) const {
    Transform* t = transform_.find(p);
    return t ? &t->gameObject() : nullptr;
}

void GameObject::onParentChanged() {
    GameObject* parent = parentObject();
    if (parent && &parent->scene() != scene_)
        runtime().objectMoved(*this, *scene_, parent->scene());
    if (parent) {
        scene_->removeRoot(this);
    } else if (scene_->rootIndex(this) < 0) {
        scene_->addRoot(this);
    }
    for (auto& c : components_) c->onParentChanged();
    runtime().objectActivationChanged(*this);
}

int GameObject::rootIndex() const {
    return scene_->rootIndex(this);
}
void GameObject::setRootIndex(int index) {
    scene_->setRootIndex(this, index);
}

}  // namespace engine
