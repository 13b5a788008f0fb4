/*
 * Turns presses into launches and swaps the figure between them. OnStartPress arms the charge,
 * update moves it and draws it on the bar, and OnFinishPress reads the level back from the bar and
 * hands it to the figure's PlayerMovement. Pose changes and resets share one path: drop the camera
 * targets, destroy the old body, then build the next with createNewPlayer. currentIndexPose ties
 * the figure to its arrow.
 */
#include "game/launch/control/PlayerControlManager.h"

#include <algorithm>
#include <sstream>

#include "engine/anim/CameraRig.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Image.h"
#include "game/launch/LaunchNames.h"
#include "game/launch/body/PlayerMovement.h"
#include "game/launch/control/BadLogic.h"
#include "game/launch/play/GUIManager.h"
#include "game/launch/score/ScoreManager.h"
#include "game/services/ads/AdManagerNative.h"

namespace game {

PlayerControlManager* PlayerControlManager::Instance = nullptr;

namespace {
constexpr float kRiseEnd = 1.15f;   // the charge turns down above this
constexpr float kFallEnd = -0.15f;  // and up again below this
constexpr int kResetsPerAdvert = 2;
constexpr int kResetAdvertZone = 11;
constexpr float kResetBlend = 0.5f;
}  // namespace

void PlayerControlManager::describe(engine::Fields<PlayerControlManager>& f) {
    f.field("progressBar", &PlayerControlManager::progressBar)
        .field("durationClick", &PlayerControlManager::durationClick)
        .field("pressing", &PlayerControlManager::pressing)
        .field("timer", &PlayerControlManager::timer)
        .field("isUp", &PlayerControlManager::isUp)
        .field("isDown", &PlayerControlManager::isDown)
        .field("playerMovement", &PlayerControlManager::playerMovement)
        .field("btnPlay", &PlayerControlManager::btnPlay)
        .field("btnReset", &PlayerControlManager::btnReset)
        .field("btnView", &PlayerControlManager::btnView)
        .field("curPlayerPref", &PlayerControlManager::curPlayerPref)
        .field("transPlay", &PlayerControlManager::transPlay)
        .field("procamera", &PlayerControlManager::procamera)
        .field("currentIndexPose", &PlayerControlManager::currentIndexPose)
        .field("maxIndexPose", &PlayerControlManager::maxIndexPose)
        .field("curDirection", &PlayerControlManager::curDirection)
        .field("POSE", &PlayerControlManager::POSE)
        .field("isVehicles", &PlayerControlManager::isVehicles)
        .field("countads", &PlayerControlManager::countads)
        .field("value", &PlayerControlManager::value)
        .method("OnStartPress", &PlayerControlManager::OnStartPress)
        .method("OnFinishPress", &PlayerControlManager::OnFinishPress)
        .method("click_Reset", &PlayerControlManager::click_Reset)
        .method("click_ResetInGame", &PlayerControlManager::click_ResetInGame)
        .method("PrevPose", &PlayerControlManager::PrevPose)
        .method("NextPose", &PlayerControlManager::NextPose)
        .method("_OnEndGame", &PlayerControlManager::_OnEndGame)
        .method("offDirection", &PlayerControlManager::offDirection);
}

void PlayerControlManager::awake() {
    // A scene before this one may have switched the default layer off against itself.
    engine::Physics2D::ignoreLayerCollision(0, 0, false);
    // The first controller to wake keeps the slot; a second one does not replace it, and onDestroy
    // clears the slot only for its holder.
    if (!Instance) Instance = this;
}

void PlayerControlManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerControlManager::start() {
    currentIndexPose = 0;
    // The count is taken once here, and PrevPose and NextPose wrap by it, so POSE must not shrink
    // afterwards.
    maxIndexPose = static_cast<int>(POSE.size());
    // The vehicles join this cycle with the vehicle shop; until then every run is a lone body.
    if (!POSE.empty()) createNewPlayer(POSE[0], 0);
    // Needs currentIndexPose to be set already, since that index decides which arrow stays
    // visible.
    offDirection();
}

void PlayerControlManager::setBar(float fill) {
    if (progressBar) progressBar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void PlayerControlManager::update() {
    if (pressing) {
        timer += runtime().time().deltaTime();
        // With durationClick 2, one second into the rise gives 0.5, and one second into the fall
        // also gives (2 - 1) / 2 = 0.5.
        if (isUp) value = timer / durationClick;
        if (isDown) value = (durationClick - timer) / durationClick;
        if (value > kRiseEnd) {
            // Restarting the timer makes the fall count down from 1, not from 1.15. This frame
            // still draws the old value, which setBar clamps to a full bar.
            timer = 0;
            isUp = false;
            isDown = true;
        } else if (value < kFallEnd) {
            // The rise likewise restarts from 0, not from -0.15.
            timer = 0;
            isUp = true;
            isDown = false;
        }
        setBar(value);
    }
    if (runtime().input().getKeyDown(launch_names::kKeyReset)) click_Reset();
}

// Only arms the charge; the bar first moves in the next update. The timer starts from zero, so
// nothing carries over from an earlier press.
void PlayerControlManager::OnStartPress() {
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(false);
    if (btnView && btnView->activeSelf()) btnView->setActive(false);
    isUp = true;
    isDown = false;
    pressing = true;
    timer = 0;
}

void PlayerControlManager::OnFinishPress() {
    pressing = false;
    // The launch uses the level last drawn, not a fresh one computed from the timer, so it matches
    // what the player saw. Without a bar the level is 0.
    const float f = progressBar ? progressBar->fillAmount : 0.0f;
    BadLogic::playing = true;
    if (btnPlay) btnPlay->setActive(false);
    if (btnReset) btnReset->setActive(true);
    const float ratio = std::clamp(f, 0.0f, 1.0f);
    std::ostringstream os;
    os << "ratio = " << ratio;
    engine::Log::info(os.str());
    engine::Log::error(engine::Log::boolText(isVehicles));
    if (playerMovement) {
        // The push takes no argument, so the level has to be stored on the figure before the call.
        playerMovement->ratio = ratio;
        playerMovement->_AddForceAtPosition();
    }
}

// Overwrites playerMovement without destroying the figure it pointed to, so a caller that replaces
// a figure must run destroyBody first. `duration` is passed on to the camera rig: 0 for a pose
// change, kResetBlend for a reset.
void PlayerControlManager::createNewPlayer(const PoseType& pose, float duration) {
    curPlayerPref = pose.playerPref;
    curDirection = pose.directionAddForce;
    pressing = false;
    setBar(0);
    // The charge and bar are already cleared by now, so a pose without a template still stops
    // charging; it just gets no body.
    if (!curPlayerPref) return;
    engine::GameObject* body = runtime().instantiate(*curPlayerPref);
    if (transPlay) body->transform().setPosition(transPlay->transform().position());
    playerMovement = body->getComponent<PlayerMovement>();
    if (playerMovement) {
        // Runs before this pose's arrow and power are filled in, so _Start must not depend on
        // them.
        playerMovement->_Start();
        playerMovement->directionI = curDirection;
        if (curDirection && curDirection->PosStart) {
            // The pose's own start point overrides the shared transPlay position set above.
            body->transform().setPosition(curDirection->PosStart->transform().position());
        }
        // A pose without an arrow gets zero power.
        playerMovement->power = curDirection ? curDirection->power : 0.0f;
    }
    if (procamera) procamera->addTarget(*body, 1, 1, duration, {});
    if (GUIManager::Instance) GUIManager::Instance->_PanelUIGPLStatus(true);
}

void PlayerControlManager::destroyBody() {
    if (playerMovement) runtime().destroy(&playerMovement->gameObject());
    // Clearing the reference makes a repeated call do nothing, and a pose without a template then
    // leaves no figure to launch.
    playerMovement = nullptr;
}

// Undoes what the end of a run switched off, then rebuilds the current pose. The camera lets go of
// its targets before the body is destroyed, so the rig is not left following an object that is
// going away.
void PlayerControlManager::click_Reset() {
    if (procamera) procamera->setEnabled(true);
    if (progressBar) progressBar->gameObject().setActive(true);
    if (GUIManager::Instance) GUIManager::Instance->disable_txtCountdown();
    if (ScoreManager::Instance) ScoreManager::Instance->_resetScore();
    if (procamera) procamera->removeAllTargets(0);
    destroyBody();
    if (!POSE.empty()) {
        // Keeps the index within POSE before it is used; with 3 poses an index of 5 becomes 2.
        currentIndexPose = std::clamp(currentIndexPose, 0, static_cast<int>(POSE.size()) - 1);
        createNewPlayer(POSE[currentIndexPose], kResetBlend);
    }
    if (btnPlay) btnPlay->setActive(true);
    if (btnReset) btnReset->setActive(false);
    if (GUIManager::Instance) GUIManager::Instance->hideButtonEject();
    // The counter goes 0, 1, 2: the second reset asks for the advert and sets it back to 0. It
    // goes back to 0 even when the scene has no advert manager.
    countads += 1;
    if (countads >= kResetsPerAdvert) {
        if (auto* ads = runtime().findObjectOfType<AdManagerNative>()) {
            ads->ShowAd(kResetAdvertZone);
        }
        countads = 0;
    }
}

void PlayerControlManager::click_ResetInGame() {
    // Leaving the run always comes back without a vehicle (the shop's first entry), which
    // resets once, and then resets again: the advert counter moves by two.
    isVehicles = false;
    // Starting from 0 or 1, two steps reach the limit of 2 exactly once, so this path makes one
    // advert request where a manager exists.
    click_Reset();
    click_Reset();
}

void PlayerControlManager::PrevPose() {
    if (maxIndexPose <= 0) return;
    // Wraps at the front: with 3 poses, index 0 goes to 2.
    currentIndexPose = currentIndexPose <= 0 ? maxIndexPose - 1 : currentIndexPose - 1;
    _choosePose();
}

void PlayerControlManager::NextPose() {
    if (maxIndexPose <= 0) return;
    // Wraps at the end: with 3 poses, index 2 goes to 0.
    currentIndexPose = currentIndexPose >= maxIndexPose - 1 ? 0 : currentIndexPose + 1;
    _choosePose();
}

// Indexes POSE unchecked; both callers return early when there are no poses and keep the index in
// range. Unlike click_Reset it leaves the score, buttons and advert counter alone.
void PlayerControlManager::_choosePose() {
    if (procamera) procamera->removeAllTargets(0);
    destroyBody();
    createNewPlayer(POSE[currentIndexPose], 0);
    offDirection();
}

// Shows the current pose's arrow and hides the others, so it has to run after currentIndexPose
// changes.
void PlayerControlManager::offDirection() {
    for (size_t i = 0; i < POSE.size(); ++i) {
        if (POSE[i].directionAddForce) {
            POSE[i].directionAddForce->gameObject().setActive(static_cast<int>(i) ==
                                                              currentIndexPose);
        }
    }
}

// click_Reset brings the bar back, and the next release shows the reset button again.
void PlayerControlManager::_OnEndGame() {
    if (btnReset) btnReset->setActive(false);
    if (progressBar) progressBar->gameObject().setActive(false);
}

void PlayerControlManager::ModeReivew(bool status) {
    if (btnPlay) btnPlay->setActive(status);
    if (btnReset) btnReset->setActive(status);
    if (status && btnReset) btnReset->setActive(false);
}

void PlayerControlManager::StatusCam(bool status) {
    if (procamera) procamera->setEnabled(status);
}

// Replaces the camera's targets instead of adding to them; the figure is followed again after a
// reset or pose change.
void PlayerControlManager::addTargetToCamera(engine::GameObject& target) {
    if (!procamera) return;
    procamera->removeAllTargets(0);
    procamera->addTarget(target, 1, 1, 0, {});
}

}  // namespace game
