#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation about z (degrees) and scale of an object, relative to its parent, with
// the ordered list of children. World values are derived by walking up the parents.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, like re-parenting in an editor.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_.at(i); }
    Transform* find(std::string_view childPath) const;  // "a/b" below this one, any activity
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    Transform* root();

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        touch();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }

    Vec3 position() const;
    float rotation() const;  // world rotation in degrees
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(float worldDegrees);
    void setPositionAndRotation(Vec3 world, float worldDegrees);
    void translate(Vec2 delta) { setPosition(position() + Vec3(delta)); }

    Vec2 transformPoint(Vec2 local) const;         // local to world
    Vec2 inverseTransformPoint(Vec2 world) const;  // world to local
    Vec2 transformDirection(Vec2 local) const;     // rotation only
    Vec2 right() const;                            // local +x in world space
    Vec2 up() const;                               // local +y in world space

    // Bumped on every change of this transform or any ancestor that was made through this
    // API; lets the physics layer notice teleports cheaply.
    uint64_t changeStamp() const;

private:
    void touch() { ++stamp_; }
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint64_t stamp_ = 0;
};

}  // namespace engine
