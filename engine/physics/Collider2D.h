#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/Fields.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class ShapeSink;
struct ColliderState;

// Axis-aligned box in world space.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

// Base of every collider. A collider attaches to the nearest Rigidbody2D on its object or up the
// hierarchy, or, with none, to a static body of its own at its object's pose. Its shape follows
// the object's world scale and its pose relative to the body: a change of either, or of the
// shape's own size, offset or radius, rebuilds it at the next step (contacts carry on). A trigger
// reports overlaps and pushes nothing. Its layer is its object's layer.
class Collider2D : public Component {
public:
    ~Collider2D() override;
    static void describe(Fields<Collider2D>& f);

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);
    PhysicsMaterial2D material() const { return material_; }
    void setMaterial(PhysicsMaterial2D m);

    // The body this collider moves with; null for a collider with a static body of its own.
    Rigidbody2D* attachedRigidbody() const;
    bool attached() const;
    Bounds2D bounds() const;
    bool overlapPoint(Vec2 worldPoint) const;
    bool isTouching(const Collider2D& other) const;
    bool isTouchingLayers(int layerMask = kAllLayers) const;
    int layer() const { return layer_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onLayerChanged() override;

    // Engine plumbing.
    const std::vector<b2Fixture*>& fixtures() const;
    b2Body* hostBody() const;
    uint32_t serial() const { return serial_; }
    // The world's record of this collider once it has reached the world.
    ColliderState* physicsState() const { return state_; }
    void worldGone();  // the module is going away
    // Adds this collider's shapes, in collider-local units (offset included, before scale).
    virtual void buildShapes(ShapeSink& sink) const = 0;

protected:
    // Subclasses call this when their own geometry changed.
    void shapeChanged();
    // Scene-file checks.
    static void requireNonNegative(float v, const char* what);

private:
    void readMaterial(PhysicsMaterial2D m);
    void readOffset(Vec2 o);

    PhysicsWorld* module_ = nullptr;
    ColliderState* state_ = nullptr;
    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial2D material_;
    int layer_ = 0;
    uint32_t serial_ = 0;
};

}  // namespace engine
