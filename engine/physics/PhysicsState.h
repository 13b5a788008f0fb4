#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Collider2D;

// What the physics world keeps for each body between steps. The world owns it and alone writes
// it; the body holds a pointer to its own record while it is in the world and passes it back.
struct BodyState {
    explicit BodyState(Rigidbody2D& r) : rb(&r) {}
    Rigidbody2D* rb;
    int depth = 0;  // ancestors of the body's object: parents are synced first
    std::vector<Collider2D*> colliders;
    uint64_t stamp = 0;        // transform change stamp after the last sync or write-back
    Vec3 shapeScale{1, 1, 1};  // world scale the attached shapes were built for
    Vec2 writtenPos;           // the pose the transform was last given or taken from
    float writtenAngle = 0;
    float writtenDegrees = 0;  // the same angle as the transform holds it
    bool written = false;
    // A kinematic move for the next step.
    Vec2 moveTarget;
    float moveAngle = 0;
    bool hasMove = false, hasMoveRotation = false, queuedMove = false;
    Vec2 savedVelocity;
    float savedAngular = 0;
    // Forces of the coming step, so a move can cancel what they will add.
    Vec2 pendingForce;
    float pendingTorque = 0;
    // Frozen axes hold this position.
    Vec2 frozenPos;
    bool inFrozenList = false;
};

// The same for a collider: where its fixtures are and what they were built from.
struct ColliderState {
    explicit ColliderState(Collider2D& col) : c(&col) {}
    Collider2D* c;
    std::vector<b2Fixture*> fixtures;
    Rigidbody2D* attached = nullptr;  // the body it moves with
    b2Body* ownBody = nullptr;        // static body of its own when no Rigidbody2D is found
    bool attachedFlag = false;
    bool watched = false;  // attached, and not on its body's own object
    uint64_t stamp = 0;    // relative (to the body's object) or full change stamp when built
    // The frame the shapes were built in: the host body's frame for an attached collider.
    Vec3 builtScale{1, 1, 1};
    Vec2 builtOrigin;
    float builtRotation = 0;
    // The collider's own local values and the change stamp of the objects between it and its
    // body, so a write of the same values is told apart from a move without float noise.
    uint64_t chainStamp = 0;
    Vec3 localPosition, localScale;
    float localRotation = 0;
};

}  // namespace engine
