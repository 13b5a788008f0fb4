#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/ShapeSink.h"

class b2World;
class b2Body;
class b2Contact;
class b2Fixture;
class b2Joint;
struct b2BodyDef;
struct b2JointDef;

namespace engine {

class Runtime;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class Effector2D;
class GameObject;
struct BodyState;
struct ColliderState;

// The physics module of a Runtime: owns the Box2D world and steps it once per fixed step with
// the current step length. Each step: transforms written by game code since the last step
// teleport their bodies (and rebuild shapes whose scale or placement changed), kinematic moves
// and effectors are applied, the world steps, bodies write their poses back to their objects,
// joints past their break force or torque are destroyed, then the contacts collected during the
// step are handed to behaviours (enter, stay, exit; collisions and triggers). Behaviours run
// only after the step, so they may destroy, deactivate, re-layer or move objects freely;
// contacts that end because of that are reported at the end of the same hand-out, or at the
// next one when they end outside it.
class PhysicsWorld : public Module {
public:
    explicit PhysicsWorld(Runtime& rt);
    ~PhysicsWorld() override;

    void fixedStep(Runtime& rt, float dt) override;

    // Layers: a 32x32 matrix taken from the project, changeable at run time for all objects.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;
    uint32_t collisionMask(int layer) const { return matrix_[layer & 31]; }
    // Every pair that does not collide now, as [a, b] with a <= b, in order.
    std::vector<std::array<int, 2>> ignoredLayerPairs() const;

    // Queries see the transforms as they are now (pending teleports are applied first).
    // Triggers are hit unless queriesHitTriggers is off; a cast that starts inside a collider
    // hits it at its origin unless queriesStartInColliders is off.
    Collider2D* overlapPoint(Vec2 point, int layerMask = kDefaultRaycastLayers);
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = 1e5f,
                         int layerMask = kDefaultRaycastLayers);
    RaycastHit2D linecast(Vec2 start, Vec2 end, int layerMask = kDefaultRaycastLayers);
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    int64_t stepCount() const { return steps_; }
    float lastStepLength() const { return lastDt_; }
    // Applies transform changes made since the last step to the bodies now. Only what moved
    // costs anything: a body whose pose is what its transform says is not teleported, a
    // collider whose frame on its body is unchanged is not rebuilt.
    void syncTransforms();

    // What the syncs did since the world was made: bodies teleported because their transform
    // was written, and collider shapes rebuilt (scale, placement or geometry changed).
    struct SyncCounts {
        int64_t teleports = 0;
        int64_t reshapes = 0;
    };
    const SyncCounts& syncCounts() const { return counts_; }

    // ---- plumbing for the physics components ------------------------------------------------
    // Box2D objects are made and destroyed here; the world itself is not handed out.
    b2Body* groundBody() const { return ground_; }
    b2Body* createBody(const b2BodyDef& def);
    b2Joint* createJoint(const b2JointDef& def);
    void destroyJoint(b2Joint* j);

    // A body enters once it has its Box2D body and leaves when it is destroyed; the record
    // returned is the world's, the body passes it back.
    BodyState* addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void destroyBody(Rigidbody2D& rb);   // destroys the Box2D body; its colliders move on
    void bodyReturned(Rigidbody2D& rb);  // back from inactivity, at its object's pose
    void requestMove(Rigidbody2D& rb, Vec2 target);
    void requestRotation(Rigidbody2D& rb, float radians);
    void addPendingForce(Rigidbody2D& rb, Vec2 force, float torque);
    void constraintsChanged(Rigidbody2D& rb);
    ColliderState* addCollider(Collider2D& c);
    void attachCollider(Collider2D& c);
    void detachCollider(Collider2D& c);
    void reattachCollider(Collider2D& c);  // finds its body again
    void reshapeCollider(Collider2D& c);   // its geometry changed
    void refilter(Collider2D& c);
    void forgetCollider(Collider2D& c);  // the collider is being deleted
    void flushEventsOf(Collider2D& c);   // the collider is about to go: hand out its exits now
    void addJoint(Joint2D& j);           // once, for the component's life
    void removeJoint(Joint2D& j);
    void addEffector(Effector2D& e);
    void removeEffector(Effector2D& e);
    void requestNewContacts();
    uint32_t nextSerial() { return ++serials_; }
    bool inStep() const { return inStep_; }
    static Collider2D* colliderOf(const b2Fixture* f);

    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct ContactEvent {
        EventKind kind = EventKind::Enter;
        bool trigger = false;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        const b2Contact* contact = nullptr;  // identity only
        Vec2 relativeVelocity;               // b's velocity minus a's
        Vec2 normal;                         // from a to b
        int count = 0;
        Vec2 points[Collision2D::kMaxContacts];
        float separations[Collision2D::kMaxContacts] = {0, 0};
    };
    void recordContact(b2Contact* c, EventKind kind);

private:
    class Listener;
    class Filter;
    class Goodbye;

    void syncBody(BodyState& s);
    void syncCollider(ColliderState& s);
    void queueMove(BodyState& s);
    void updateFrozen(BodyState& s);
    void prepareBodies(float dt);
    void finishBodies();
    void applyEffectors();
    void writeBack();
    void breakJoints(float dt);
    void dispatch();
    void collectStays();
    void deliver(const ContactEvent& e);
    void deliverSide(const ContactEvent& e, Collider2D& self, Collider2D& other, bool selfIsA);
    void buildShapes(ColliderState& s);
    void createFixtures(ColliderState& s, b2Body* host);
    void addFixtures(ColliderState& s, b2Body* host);  // from the shapes already built
    void destroyFixtures(ColliderState& s);
    uint64_t shapeStamp(const ColliderState& s) const;
    uint64_t chainStamp(const ColliderState& s) const;  // of the objects between it and its body
    Rigidbody2D* findBody(const Collider2D& c) const;
    void writePose(BodyState& s);
    void flushNewContacts();
    void wake(b2Body* host);
    bool passes(const Collider2D& c, int layerMask) const;
    void hostFrame(const ColliderState& s, Vec2& origin, float& rotation, Vec3& scale) const;

    Runtime& rt_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Goodbye> goodbye_;
    b2Body* ground_ = nullptr;
    b2Body* scratch_ = nullptr;
    std::array<uint32_t, 32> matrix_{};

    std::vector<std::unique_ptr<BodyState>> bodies_;         // parents before children
    std::vector<std::unique_ptr<ColliderState>> colliders_;  // every collider that reached it
    std::vector<ColliderState*> watched_;  // attached, and not on their body's own object
    std::vector<Joint2D*> joints_;
    std::vector<Effector2D*> effectors_;
    std::vector<BodyState*> movers_;
    std::vector<BodyState*> frozen_;
    std::vector<ShapeData> shapes_;                 // scratch for shape building
    std::vector<const Collider2D*> pushedTargets_;  // scratch for the effectors
    SyncCounts counts_;

    std::vector<ContactEvent> stepEvents_;  // recorded during the world step
    std::vector<ContactEvent> queued_;      // recorded outside it (a collider went away)
    std::vector<ContactEvent> handout_;     // scratch: the events being handed out
    bool inStep_ = false;
    bool dispatching_ = false;
    bool newContacts_ = false;
    float lastDt_ = 0.02f;
    int64_t steps_ = 0;
    uint32_t serials_ = 0;
};

}  // namespace engine
