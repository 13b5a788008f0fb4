#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Collision2D;
class Collider2D;
class Routine;
struct ComponentType;

// Base of every component. Callbacks follow the engine's lifecycle order (see Runtime).
// Components that do not override fixedUpdate / update / lateUpdate cost nothing per step:
// the base versions clear a bit the first time they run and are skipped from then on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // The registered type (name, fields); null for a component type that was never registered.
    const ComponentType* type() const { return type_; }
    std::string_view typeName() const;
    // A small number naming the registered type (1, 2, ...); 0 for an unregistered one.
    uint32_t typeId() const { return typeId_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() { hooks_ &= ~kFixedUpdate; }
    virtual void update() { hooks_ &= ~kUpdate; }
    virtual void lateUpdate() { hooks_ &= ~kLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision2D&) {}
    virtual void onCollisionStay(const Collision2D&) {}
    virtual void onCollisionExit(const Collision2D&) {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}
    // Engine components override this to react to a layer change of their object.
    virtual void onLayerChanged() {}
    // Engine components override this to react to their object being moved to a new parent.
    virtual void onParentChanged() {}

    // Timed continuations owned by this component: they end when it is destroyed or its
    // object is deactivated.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    // Calls a method registered by name (see Fields::method) after a delay in scaled seconds,
    // once or repeating every `rate` seconds.
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float rate);
    void cancelInvoke(const std::string& method = "");
    bool isInvoking(const std::string& method) const;
    // Runs a method registered by name; false when there is none.
    bool callMethod(std::string_view name);

    // Methods the native host may call on this component's object.
    void registerHostMethod(const std::string& name, std::function<void(const std::string&)> fn);
    const std::unordered_map<std::string, std::function<void(const std::string&)>>& hostMethods()
        const {
        return hostMethods_;
    }

    enum : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    uint8_t hooks() const { return hooks_; }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t typeId_ = 0;
    std::unordered_map<std::string, std::function<void(const std::string&)>> hostMethods_;
    // Slots in the runtime's per-callback lists (fixedUpdate, update, lateUpdate); -1 when out.
    int hookSlot_[3] = {-1, -1, -1};
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    uint8_t hooks_ = kFixedUpdate | kUpdate | kLateUpdate;
};

// Game code derives from Behaviour; the name marks a scripted component.
class Behaviour : public Component {};

}  // namespace engine
