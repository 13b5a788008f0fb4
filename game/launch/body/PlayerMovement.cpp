/*
 * Runs the doll from launch to the end of the run. _Start freezes the bodies, a launch makes them
 * dynamic and pushes the torso at the end of the frame, and update then watches the torso's speed
 * to loosen the joints, count flips and time the rest that ends the run. `checking` switches the
 * rest rule on and off, while `changeLimit` and `setOnSidedown` keep the joint limit changes from
 * repeating each frame. The trigger callbacks track contact with platforms and bring the normal
 * joint limits back.
 */
#include "game/launch/body/PlayerMovement.h"

#include <cmath>
#include <string>

#include "engine/anim/CameraRig.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/launch/LaunchNames.h"
#include "game/launch/control/BadLogic.h"
#include "game/launch/control/DirectionAddForce.h"
#include "game/launch/control/PlayerControlManager.h"
#include "game/launch/limbs/CollisionControl.h"
#include "game/launch/play/GUIManager.h"
#include "game/launch/score/ScoreManager.h"

namespace game {

namespace {
constexpr float kRestSpeed = 1.0f;      // slower than this counts as at rest
constexpr float kRestWait = 3.0f;       // the countdown's start, in seconds
constexpr float kCountdownShow = 2.5f;  // the countdown shows below this
constexpr float kRunEnd = -0.4f;        // and the run ends below this
constexpr float kLooseSpeed = 10.0f;    // a launched doll goes loose above this speed
constexpr float kFrozenInertia = 0.34f;
constexpr float kLooseInertia = 0.05f;
// A flip counts above the top mark, and counting is armed again only between the two lower marks.
// The space between them keeps a doll that wobbles around upright from scoring repeatedly.
constexpr float kFlipTop = 358.0f;
constexpr float kRearmLow = 50.0f, kRearmHigh = 300.0f;
}  // namespace

void PlayerMovement::describe(engine::Fields<PlayerMovement>& f) {
    f.field("rg2d", &PlayerMovement::rg2d)
        .field("power", &PlayerMovement::power)
        .field("directionI", &PlayerMovement::directionI)
        .field("rg2dchils", &PlayerMovement::rg2dchils)
        .field("ratio", &PlayerMovement::ratio)
        .field("checking", &PlayerMovement::checking)
        .field("changeLimit", &PlayerMovement::changeLimit)
        .field("I_II", &PlayerMovement::I_II)
        .field("pointStart", &PlayerMovement::pointStart)
        .field("setOnSidedown", &PlayerMovement::setOnSidedown)
        .field("jump", &PlayerMovement::jump)
        .field("withVehicles", &PlayerMovement::withVehicles)
        .field("contactRg", &PlayerMovement::contactRg)
        .field("collisionControl", &PlayerMovement::collisionControl)
        .field("localEject", &PlayerMovement::localEject)
        .field("powerLocalEject", &PlayerMovement::powerLocalEject)
        .field("powerEject", &PlayerMovement::powerEject)
        .field("dame", &PlayerMovement::dame)
        .field("intro", &PlayerMovement::intro)
        .field("angleMove", &PlayerMovement::angleMove)
        .field("addFlipTime", &PlayerMovement::addFlipTime)
        .field("timerAir", &PlayerMovement::timerAir)
        .field("isAir", &PlayerMovement::isAir)
        .field("timer", &PlayerMovement::timer)
        .field("isShowBoneall", &PlayerMovement::isShowBoneall)
        .field("countTimeBone", &PlayerMovement::countTimeBone)
        .method("_Start", &PlayerMovement::_Start)
        .method("_AddForceAtPosition", &PlayerMovement::_AddForceAtPosition)
        .method("StartWithVehicles", &PlayerMovement::StartWithVehicles)
        .method("setAllRgToJump", &PlayerMovement::setAllRgToJump)
        .method("setAllToNormal", &PlayerMovement::setAllToNormal)
        .method("showBoneALL", &PlayerMovement::showBoneALL)
        .method("_takeDameALL", &PlayerMovement::_takeDameALL);
}

void PlayerMovement::awake() {
    // Rebuilt with one entry per limb, null where a body or its CollisionControl is absent, which
    // is why the loops over this list test each entry.
    collisionControl.clear();
    for (auto& rb : rg2dchils) {
        collisionControl.emplace_back(rb ? rb->gameObject().getComponent<CollisionControl>()
                                         : nullptr);
    }
    powerEject = localEject ? powerLocalEject : BadLogic::powerEject;
    changeLimit = false;
}

void PlayerMovement::setBodiesKinematic(bool kinematic) {
    const auto type =
        kinematic ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic;
    if (rg2d) rg2d->setBodyType(type);
    for (auto& rb : rg2dchils) {
        if (rb) rb->setBodyType(type);
    }
}

void PlayerMovement::_Start() {
    if (pointStart) transform().setPosition(pointStart->transform().position());
    setBodiesKinematic(true);
    setInertia(kFrozenInertia);
    checking = changeLimit = setOnSidedown = jump = false;
    dame = true;
    angleMove = 0;
    // A scene without a GUIManager counts as an intro: the doll still moves and comes to rest, but
    // the countdown, camera switching and scoring are skipped.
    intro = GUIManager::Instance == nullptr;
    for (auto* j : gameObject().getComponentsInChildren<engine::FixedJoint2D>()) {
        j->setAutoConfigureConnectedAnchor(true);
    }
}

void PlayerMovement::_ADDFORCE(float ratioTemp) {
    ratio = ratioTemp;
    _AddForceAtPosition();
}

// The bodies become dynamic at once, since a force doesn't move a kinematic body, and the push
// itself waits for the end of the frame. The rest rule is active from here on.
void PlayerMovement::_AddForceAtPosition() {
    checking = true;
    if (rg2d && rg2d->isKinematic()) rg2d->setBodyType(engine::RigidbodyType2D::Dynamic);
    for (auto& rb : rg2dchils) {
        if (rb) rb->setBodyType(engine::RigidbodyType2D::Dynamic);
    }
    startRoutine(pushAtEndOfFrame());
}

engine::Routine PlayerMovement::pushAtEndOfFrame() {
    co_await engine::endOfFrame();
    if (rg2d && directionI) {
        const engine::Vec2 dir = directionI->Direction.xy();
        // The direction is scaled by both factors: (0.6, 0.8) with power 100 and ratio 0.5 gives a
        // force of (30, 40). Its point of application is directionI's position, so a push off the
        // torso's centre of mass also spins the doll.
        const engine::Vec2 force = dir * (power * ratio);
        rg2d->addForceAtPosition(force, directionI->transform().position().xy());
    }
    timerAir = 0;
    setOnSidedown = false;
    // Set only after the push, so update can't loosen the doll for a launch that hasn't happened
    // yet.
    jump = true;
}

void PlayerMovement::StartWithVehicles() {
    checking = true;
    changeLimit = false;
    setBodiesKinematic(false);
    setInertia(kFrozenInertia);
}

void PlayerMovement::_Eject(engine::Vec2 direction) {
    // The flying limits are set first, so the limbs are already free to swing when the force acts.
    setAllRgToJump();
    if (rg2d) rg2d->addForce(direction * powerEject);
}

void PlayerMovement::setAllRgToJump() {
    for (auto& c : collisionControl) {
        if (c) c->_setAngleOnJump();
    }
    // Arms onTriggerStay again, so the next check-end trigger can restore the normal limits.
    changeLimit = false;
}

void PlayerMovement::setAllToNormal() {
    for (auto& c : collisionControl) {
        if (c) c->_setAngleNormal();
    }
}

void PlayerMovement::setInertia(float value) {
    for (auto& rb : rg2dchils) {
        if (rb) rb->setInertia(value);
    }
}

void PlayerMovement::showBoneALL() {
    if (isShowBoneall) return;
    isShowBoneall = true;
    for (auto& c : collisionControl) {
        if (c) c->showBoneAll();
    }
}

void PlayerMovement::_takeDameALL() {
    for (auto& c : collisionControl) {
        if (c) c->_TakeDame();
    }
}

void PlayerMovement::update() {
    if (runtime().input().getKeyDown(launch_names::kKeyLaunch)) _AddForceAtPosition();
    const float dt = runtime().time().deltaTime();
    if (checking) restRule(dt);
    const float speed = rg2d ? rg2d->velocity().length() : 0.0f;
    // Happens once per launch: setOnSidedown blocks a repeat until the next push clears it. A doll
    // launched with vehicles skips this step.
    if (!withVehicles && jump && !setOnSidedown && speed > kLooseSpeed) {
        setOnSidedown = true;
        setInertia(kLooseInertia);
        setAllRgToJump();
    }
    if (rg2d) countFlip(rg2d->rotation());
    if (isAir) timerAir += dt;
}

void PlayerMovement::countFlip(float angleDegrees) {
    float a = std::fmod(angleDegrees, 360.0f);
    // fmod keeps the sign of its input, so negative angles are moved into 0 to 360: -1 becomes
    // 359, and 725 becomes 5.
    if (a < 0) a += 360.0f;
    if (a > kFlipTop) {
        // Passing 359 adds one flip, and a swing to 5 and back to 359 adds none. The doll must
        // first turn through the range between 50 and 300.
        if (!addFlipTime) {
            addFlipTime = true;
            angleMove += 1;
        }
    } else if (a > kRearmLow && a < kRearmHigh) {
        addFlipTime = false;
    }
}

void PlayerMovement::restRule(float dt) {
    const float speed = rg2d ? rg2d->velocity().length() : 0.0f;
    auto* control = PlayerControlManager::Instance;
    engine::CameraRig* rig = control && control->procamera ? control->procamera.get() : nullptr;
    if (speed >= kRestSpeed) {
        // Moving at rest speed or faster refills the wait, so the countdown starts over after even
        // a short movement.
        timer = kRestWait;
        dame = true;
        if (!intro) {
            if (GUIManager::Instance) GUIManager::Instance->disable_txtCountdown();
            if (rig) rig->setEnabled(true);
        }
        return;
    }
    timer -= dt;
    // The number appears after more than half a second at rest. A timer of 2.4 shows 3, 1.4 shows
    // 2 and 0.4 shows 1.
    if (timer < kCountdownShow) {
        if (!intro) {
            // Halves go to the even neighbour, as the countdown's rounding always has.
            const int shown = static_cast<int>(std::nearbyint(timer + 1.0f));
            if (GUIManager::Instance) GUIManager::Instance->_Countdown(std::to_string(shown));
            if (rig) rig->setEnabled(false);
        }
        dame = false;
    }
    // From 3 down to below -0.4, the doll has to rest for a little over 3.4 seconds in a row.
    if (timer < kRunEnd) endRun();
}

void PlayerMovement::endRun() {
    if (!intro) {
        ScoreManager* score = ScoreManager::Instance;
        // A run with a score below 1 isn't scored; the GUI is reset instead of showing the end of
        // the game.
        if (score && score->curScore >= 1) {
            // Wrecked vehicle parts come from the vehicle a rider sat on.
            const float vehicles = 0;
            score->SetScoreALL(timerAir, countTimeBone, angleMove, vehicles);
            BadLogic::playing = false;
            if (GUIManager::Instance) {
                GUIManager::Instance->OnEndGame();
                GUIManager::Instance->disable_txtCountdown();
            }
        } else if (GUIManager::Instance) {
            GUIManager::Instance->_reset();
        }
    }
    dame = false;
    // Stops restRule, which would otherwise call endRun again on each frame the doll lies still.
    checking = false;
}

void PlayerMovement::onTriggerStay(engine::Collider2D& other) {
    // Stay repeats while the contact lasts, so if the doll leaves one platform while touching
    // another, the next call corrects the isAir that the exit has just set.
    if (other.gameObject().compareTag(launch_names::kTagPlatform)) isAir = false;
    // changeLimit lets this through once; setAllRgToJump must run before a later contact can
    // restore the limits again.
    if (other.gameObject().compareTag(launch_names::kTagCheckEnd) && !changeLimit) {
        setAllToNormal();
        changeLimit = true;
    }
}

void PlayerMovement::onTriggerExit(engine::Collider2D& other) {
    if (other.gameObject().compareTag(launch_names::kTagPlatform)) isAir = true;
}

}  // namespace game
