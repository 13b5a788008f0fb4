#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/FileLimits.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerPhysicsComponents() {
    auto& r = ComponentRegistry::instance();
    r.add<Rigidbody2D>("Rigidbody2D");
    r.add<BoxCollider2D>("BoxCollider2D");
    r.add<CircleCollider2D>("CircleCollider2D");
    r.add<PolygonCollider2D>("PolygonCollider2D");
    r.add<EdgeCollider2D>("EdgeCollider2D");
    r.add<HingeJoint2D>("HingeJoint2D");
    r.add<WheelJoint2D>("WheelJoint2D");
    r.add<FixedJoint2D>("FixedJoint2D");
    r.add<DistanceJoint2D>("DistanceJoint2D");
    r.add<AreaEffector2D>("AreaEffector2D");
    r.add<PointEffector2D>("PointEffector2D");

    using namespace physics_limits;
    for (const char* t :
         {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D"})
        FileLimits::limit(t, "colliders", kMaxCollidersPerFile);
    FileLimits::limit("Rigidbody2D", "bodies", kMaxBodiesPerFile);
    for (const char* t : {"HingeJoint2D", "WheelJoint2D", "FixedJoint2D", "DistanceJoint2D"})
        FileLimits::limit(t, "joints", kMaxJointsPerFile);
    for (const char* t : {"AreaEffector2D", "PointEffector2D"})
        FileLimits::limit(t, "effectors", kMaxEffectorsPerFile);
}

}  // namespace engine
