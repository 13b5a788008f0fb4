#pragma once
#include <cstddef>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct JointMotor2D;
struct JointAngleLimits2D;
struct JointSuspension2D;

// What the physics layer hands to Box2D stays inside these bounds. Box2D is tuned for moving
// objects of 0.1 to 10 m in a world of a few kilometres; the bounds sit orders of magnitude
// beyond anything the game builds (launch courses included) and far enough inside float range
// that no product of them overflows inside the solver. Scene and template files outside them
// are refused at load (one line naming the file and JSON path); code that sets a value outside
// them at run time has it clamped (or ignored when not finite) and logged once.
namespace physics_limits {

constexpr float kMaxLength = 1e5f;         // m: sizes, radii, offsets, anchors, points, distances
constexpr float kMaxCoordinate = 1e7f;     // m: where a body may be placed
constexpr float kMaxSpeed = 1e5f;          // m/s, and degrees per second
constexpr float kMaxAngle = 1e6f;          // degrees: joint limits, effector angles
constexpr float kMaxMass = 1e9f;           // kg, and kg·m² of inertia
constexpr float kMaxFactor = 1e6f;         // drags, gravity scales, spring frequencies, damping
constexpr float kMaxForce = 1e12f;         // N and N·m: motor torques, effector forces
constexpr size_t kMaxPolygonPoints = 256;  // cut into triangles: cubic in the points at worst
constexpr size_t kMaxEdgePoints = 10000;

// What one scene or template file may ask for, the contents of its template instances
// included.
constexpr int kMaxCollidersPerFile = 1000;
constexpr int kMaxBodiesPerFile = 500;
constexpr int kMaxJointsPerFile = 500;
constexpr int kMaxEffectorsPerFile = 200;

// Load-time checks: throw FieldError("expected <what> ...").
void requireFinite(float v, float limit, const char* what);  // |v| <= limit
void requireFinite(Vec2 v, float limit, const char* what);
void requireAtLeast(float v, float lo, float hi, const char* what);  // lo <= v <= hi
void requireAbove(float v, float lo, float hi, const char* what);    // lo < v <= hi

// The joints' records, whole.
void requireMotor(const JointMotor2D& m);
void requireLimits(const JointAngleLimits2D& l);  // min <= max
void requireSuspension(const JointSuspension2D& s);
JointMotor2D clampLogged(JointMotor2D m, std::string_view owner);
JointAngleLimits2D clampLogged(JointAngleLimits2D l, std::string_view owner);
JointSuspension2D clampLogged(JointSuspension2D s, std::string_view owner);

// Run-time guards. `owner.what` names the value in the one log line.
bool usable(float v, std::string_view owner, const char* what);  // finite, or logged and false
bool usable(Vec2 v, std::string_view owner, const char* what);
float clampLogged(float v, float lo, float hi, std::string_view owner, const char* what);
Vec2 clampLogged(Vec2 v, float limit, std::string_view owner, const char* what);
// A pose Box2D can hold: finite, and within kMaxCoordinate of the origin.
bool placeable(Vec2 p, float angleRadians);
// Logs `text` the first time `key` is seen (tests may forget what was logged).
void logOnce(std::string_view key, std::string_view text);
void forgetLogged();

}  // namespace physics_limits
}  // namespace engine
