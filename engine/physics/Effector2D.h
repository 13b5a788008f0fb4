#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/Fields.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Collider2D;
class Rigidbody2D;

// Base of the effectors. An effector acts through the trigger colliders on its own object: each
// step, every collider on a dynamic body that overlaps one of them (and whose layer is in
// colliderMask, when useColliderMask is on) gets the effector's force, plus drag that slows its
// body. Overlaps are those found by the previous step. Masks and magnitudes may change at any
// time.
class Effector2D : public Component {
public:
    static void describe(Fields<Effector2D>& f);

    bool useColliderMask = true;
    int colliderMask = kAllLayers;
    float drag = 0;
    float angularDrag = 0;

    void onEnable() override;
    void onDisable() override;
    ~Effector2D() override;

    // Engine plumbing: pushes `target` (a collider on `body`) found inside `source`.
    virtual void apply(const Collider2D& source, const Collider2D& target, Rigidbody2D& body) = 0;
    bool accepts(const Collider2D& target) const;
    void worldGone() { module_ = nullptr; }
    void applyDrag(Rigidbody2D& body) const;

protected:
    static Vec2 colliderCenter(const Collider2D& c);

private:
    PhysicsWorld* module_ = nullptr;
};

}  // namespace engine
