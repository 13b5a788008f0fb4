#pragma once
#include <memory>

namespace engine {

// Base of everything a scene owns (objects and components). Its life token lets a Ref tell
// a live target from a destroyed one without dangling.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    std::weak_ptr<void> lifeToken() const { return life_; }
    // Set once destruction has been requested; the object stays usable until the end of the
    // frame, when it is really deleted and every Ref to it reads as null.
    bool isDestroyed() const { return destroyed_; }

protected:
    friend class Scene;
    friend class Runtime;
    bool destroyed_ = false;

private:
    std::shared_ptr<void> life_;
};

// A checked reference to a scene Object (or one of its subclasses). Reads as null once the
// target is destroyed, so game code can keep references across frames safely.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}   // NOLINT
    Ref(T* p) { reset(p); }  // NOLINT: assignment from a pointer is the common case
    template <class U>
    Ref(const Ref<U>& o) {  // NOLINT
        reset(static_cast<T*>(o.get()));
    }
    void reset(T* p = nullptr) {
        ptr_ = p;
        token_ = p ? static_cast<const Object*>(p)->lifeToken() : std::weak_ptr<void>{};
    }
    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // The raw pointer even if the target is gone: only for identity, never dereference.
    T* rawForIdentity() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace engine
