#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Routine.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class CollisionControl;
class DirectionAddForce;

// The rag-doll's root (its torso). Holds the doll frozen until launch, pushes it along the
// pose's arrow, loosens its joints once it flies fast, counts air time and flips, and ends the
// run once the torso has stayed slower than 1 unit/s for 3.4 s, after an on-screen countdown.
// Damage to the limbs counts only while `dame` is set: until the countdown first shows, and
// again whenever the doll speeds up.
//
// A doll that finds no play screen at its start (a decorative one) is in intro mode: it never
// counts down, scores or touches the camera.
class PlayerMovement : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody2D> rg2d;
    float power = 0;
    engine::Ref<DirectionAddForce> directionI;
    std::vector<engine::Ref<engine::Rigidbody2D>> rg2dchils;
    float ratio = 0;
    bool checking = false;
    bool changeLimit = false;
    bool I_II = false;
    engine::Ref<engine::GameObject> pointStart;
    bool setOnSidedown = false;
    bool jump = false;
    bool withVehicles = false;
    bool contactRg = false;
    std::vector<engine::Ref<CollisionControl>> collisionControl;
    bool localEject = false;
    float powerLocalEject = 0;
    float powerEject = 0;
    bool dame = false;
    bool intro = false;
    float angleMove = 0;
    bool addFlipTime = false;
    float timerAir = 0;
    bool isAir = false;
    float timer = 3;
    bool isShowBoneall = false;
    int countTimeBone = 0;

    static void describe(engine::Fields<PlayerMovement>& f);
    void awake() override;
    void update() override;
    void onTriggerStay(engine::Collider2D& other) override;
    void onTriggerExit(engine::Collider2D& other) override;

    void _Start();
    void _ADDFORCE(float ratioTemp);
    void _AddForceAtPosition();
    void StartWithVehicles();
    void _Eject(engine::Vec2 direction);
    void setAllRgToJump();
    void setAllToNormal();
    void setInertia(float value);
    void showBoneALL();
    void _takeDameALL();

    // The flip rule on one reading of the torso's angle (degrees, any range): a flip counts the
    // first time the angle passes 358, and the next one only after it has been inside 50..300.
    void countFlip(float angleDegrees);

private:
    engine::Routine pushAtEndOfFrame();
    void restRule(float dt);
    void setBodiesKinematic(bool kinematic);
    void endRun();
};

}  // namespace game
