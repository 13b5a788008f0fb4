#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
Vec2 rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
        setPositionAndRotation(wp, wr);
    }
    touch();
    owner_.onParentChanged();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_.name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    if (!parent_) return owner_.rootIndex();
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        owner_.setRootIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}
void Transform::setAsFirstSibling() {
    setSiblingIndex(0);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    Vec3 ps = parent_->lossyScale();
    Vec2 scaled{localPosition_.x * ps.x, localPosition_.y * ps.y};
    Vec2 p = parent_->position().xy() + rotate(scaled, parent_->rotation());
    return {p.x, p.y, parent_->position().z + localPosition_.z * ps.z};
}

float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 ps = parent_->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
    } else {
        Vec2 l = parent_->inverseTransformPoint(world.xy());
        Vec3 ps = parent_->lossyScale();
        float pz = parent_->position().z;
        localPosition_ = {l.x, l.y, ps.z != 0 ? (world.z - pz) / ps.z : world.z - pz};
    }
    touch();
}

void Transform::setRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
    touch();
}

void Transform::setPositionAndRotation(Vec3 world, float worldDegrees) {
    setPosition(world);
    setRotation(worldDegrees);
}

Vec2 Transform::transformPoint(Vec2 local) const {
    Vec3 s = lossyScale();
    return position().xy() + rotate({local.x * s.x, local.y * s.y}, rotation());
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Vec3 s = lossyScale();
    Vec2 d = rotate(world - position().xy(), -rotation());
    return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y};
}

Vec2 Transform::transformDirection(Vec2 local) const {
    return rotate(local, rotation());
}
Vec2 Transform::right() const {
    return transformDirection({1, 0});
}
Vec2 Transform::up() const {
    return transformDirection({0, 1});
}

uint64_t Transform::changeStamp() const {
    uint64_t s = stamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s += p->stamp_;
    return s;
}

}  // namespace engine
