#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/JointTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Fields.h"

class b2Joint;
class b2Body;

namespace engine {

class PhysicsWorld;

// Base of the joints. A joint sits on an object with a Rigidbody2D and ties that body to
// `connectedBody`, or to the world when there is none. It exists in the simulation while the
// component is enabled and its object active; disabling removes it, enabling makes it anew from
// the bodies' current poses. After a step in which its reaction force passes `breakForce` (or
// its reaction torque `breakTorque`) it is destroyed: `broken()` is true at once and the
// component itself goes at the end of the frame, after which references to it read as null.
class Joint2D : public Component {
public:
    ~Joint2D() override;
    static void describe(Fields<Joint2D>& f);

    // Set through setConnectedBody; a direct write is noticed at the next step.
    Ref<Rigidbody2D> connectedBody;

    Rigidbody2D* attachedRigidbody() const;
    void setConnectedBody(Rigidbody2D* rb);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);
    float breakForce() const { return breakForce_.value; }
    void setBreakForce(float f);
    float breakTorque() const { return breakTorque_.value; }
    void setBreakTorque(float t);
    // From the last step, in N and N·m; zero while the joint is not simulated.
    Vec2 reactionForce() const;
    float reactionTorque() const;
    bool broken() const { return broken_; }
    bool simulated() const { return joint_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Engine plumbing.
    b2Joint* joint() const { return joint_; }
    void jointGone();  // Box2D destroyed it along with a body
    void worldGone();  // the module is going away
    void breakNow();
    void rebuild();
    bool connectedChanged() const { return connectedBody.get() != createdWith_; }
    bool breakable() const { return breakForce_.finiteLimit() || breakTorque_.finiteLimit(); }

protected:
    // Makes the Box2D joint. `connected` is the connected body, or the world's ground body.
    virtual b2Joint* create(PhysicsWorld& world, Rigidbody2D& own, b2Body* connected,
                            Rigidbody2D* connectedRb) = 0;
    virtual void afterCreate() {}
    void destroyJoint();

    PhysicsWorld* module_ = nullptr;
    b2Joint* joint_ = nullptr;

private:
    void readBreakForce(ForceLimit f);
    void readBreakTorque(ForceLimit f);
    ForceLimit breakForceLimit() const { return breakForce_; }
    ForceLimit breakTorqueLimit() const { return breakTorque_; }
    ForceLimit breakForce_, breakTorque_;
    bool enableCollision_ = false;
    bool broken_ = false;
    bool registered_ = false;
    Rigidbody2D* createdWith_ = nullptr;
};

}  // namespace engine
