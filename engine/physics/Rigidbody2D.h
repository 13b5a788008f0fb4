#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/Fields.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class Collider2D;
struct BodyState;

// A rigid body on its object. Colliders on this object and on descendants without a body of
// their own attach to it. The Box2D body is made when the object first becomes active and leaves
// the simulation while the object is inactive (on return it takes the object's pose, at rest).
//
// Every value can be set before the body exists; it is applied when the body is made. Angles are
// degrees, angular velocity degrees per second, torques N·m.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    static void describe(Fields<Rigidbody2D>& f);

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D c);
    CollisionDetectionMode2D collisionDetection() const { return collisionDetection_; }
    void setCollisionDetection(CollisionDetectionMode2D m);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    float mass() const { return mass_; }
    void setMass(float m);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    // Rotational inertia about the centre of mass: derived from the colliders (scaled to the
    // mass) until it is set.
    float inertia() const;
    void setInertia(float i);

    // The body's own pose (the transform gets it after each step).
    Vec2 position() const;
    float rotation() const;
    Vec2 worldCenterOfMass() const;
    // Teleports the body and its object.
    void setPosition(Vec2 p);
    void setRotation(float degrees);

    // Moves the body to a pose during the next step, by velocity, so contacts and joints see the
    // motion. The last request before a step wins. Works for kinematic and dynamic bodies.
    void movePosition(Vec2 target);
    void moveRotation(float degrees);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Force or impulse given in the body's own frame (it turns with the body).
    void addRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool isAwake() const;
    void wakeUp();
    // True when a collider of this body touches a collider on one of the layers in the mask.
    bool isTouchingLayers(int layerMask = kAllLayers) const;
    bool isTouching(const Collider2D& other) const;
    const std::vector<Collider2D*>& attachedColliders() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Engine plumbing (PhysicsWorld, colliders, joints).
    b2Body* body() const { return body_; }
    b2Body* ensureBody();
    void refreshMass();
    bool dying() const { return dying_; }
    // The world's record of this body while it is in the world.
    BodyState* physicsState() const { return state_; }
    void worldGone();  // the module is going away

private:
    void leaveWorld();
    // Checked setters used by scene files: bad data is an error there, clamped at run time.
    void readMass(float m);
    void readDrag(float d);
    void readAngularDrag(float d);
    void readInertia(float i);
    void readVelocity(Vec2 v);
    void readAngularVelocity(float w);
    void readGravityScale(float s);

    PhysicsWorld* module_ = nullptr;
    b2Body* body_ = nullptr;
    BodyState* state_ = nullptr;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    float inertia_ = -1;  // < 0: derived from the colliders

    bool dying_ = false;
};

}  // namespace engine
