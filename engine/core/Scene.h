#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Runtime;

// The objects of one loaded scene: it owns them and keeps the order of its root objects.
// Lifecycle work (callbacks, deferred destroys) is the Runtime's; the scene only holds.
class Scene {
public:
    Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // State a layer above keeps per loaded scene (what it resolved once for this load): one
    // value per type, created on first use and gone with the scene, so nothing outlives it.
    template <class T>
    T& attachment() {
        auto& slot = attachments_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Plumbing for Runtime and GameObject.
    GameObject* adopt(std::unique_ptr<GameObject> obj);  // new root at the end
    std::unique_ptr<GameObject> release(GameObject* obj);
    void addRoot(GameObject* obj, int index = -1);
    void removeRoot(GameObject* obj);
    int rootIndex(const GameObject* obj) const;
    void setRootIndex(GameObject* obj, int index);

private:
    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> attachments_;
};

}  // namespace engine
