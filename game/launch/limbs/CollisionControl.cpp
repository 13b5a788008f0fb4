/*
 * Turns blows on one limb into score, bone breaks, effects and a coloured flash. A collision reads
 * the pull on the limb's hinge, LimbHit grades it, and the flash routine plays the result out over
 * two short stages. blockdame is the gate between them: it closes when a hit is accepted and opens
 * when the flash or the all-bones display ends. The doll's PlayerMovement decides through `dame`
 * whether hits count, and is told about broken bones. The same component also switches the hinge's
 * angle limits between its stances.
 */
#include "game/launch/limbs/CollisionControl.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/camera/SlowMotionManager.h"
#include "game/launch/LaunchNames.h"
#include "game/launch/audio/SoundScript.h"
#include "game/launch/body/PlayerMovement.h"
#include "game/launch/effects/DustManager.h"
#include "game/launch/limbs/FileSetup.h"
#include "game/launch/limbs/LimbHit.h"
#include "game/launch/play/GUIManager.h"
#include "game/launch/score/ScoreManager.h"

namespace game {

namespace {
constexpr float kFlashStep = 0.1f;         // scaled seconds per flash stage
constexpr float kBoneDisplayTime = 1.0f;   // the all-bones display, scaled seconds
constexpr float kAllBonesForce = 1000000;  // a hit this hard shows every bone
constexpr float kVehicleLimitSpread = 10;  // a seated limb turns this far either way

// Extra upper standing limit of the spine segments, by name.
float spineWidening(const std::string& name) {
    if (name == launch_names::kLimbSpine) return 15;
    if (name == launch_names::kLimbSpine1) return 20;
    if (name == launch_names::kLimbSpine2) return 30;
    return 0;
}
}  // namespace

void CollisionControl::describe(engine::Fields<CollisionControl>& f) {
    f.field("key", &CollisionControl::key)
        .field("movement", &CollisionControl::movement)
        .field("SETUP", &CollisionControl::SETUP)
        .field("sprMain", &CollisionControl::sprMain)
        .field("HidenBody", &CollisionControl::HidenBody)
        .field("hingeJoint2D", &CollisionControl::hingeJoint2D)
        .field("maxForce", &CollisionControl::maxForce)
        .field("sprStatus", &CollisionControl::sprStatus)
        .field("sprHit", &CollisionControl::sprHit)
        .field("colorStatus", &CollisionControl::colorStatus)
        .field("isSlow", &CollisionControl::isSlow)
        .field("angleNormal", &CollisionControl::angleNormal)
        .field("angleOnJump", &CollisionControl::angleOnJump)
        .field("angleIdleWithVehicle", &CollisionControl::angleIdleWithVehicle)
        .field("withVehicles", &CollisionControl::withVehicles)
        .field("intro", &CollisionControl::intro)
        .field("colorBase", &CollisionControl::colorBase)
        .field("totalTemp", &CollisionControl::totalTemp)
        .field("angleLimit", &CollisionControl::angleLimit)
        .field("changeLimited", &CollisionControl::changeLimited)
        .field("showbone", &CollisionControl::showbone)
        .field("blockdame", &CollisionControl::blockdame)
        .field("x", &CollisionControl::x)
        .field("y", &CollisionControl::y)
        .field("isShowbomeAll", &CollisionControl::isShowbomeAll)
        .method("_setAngleNormal", &CollisionControl::_setAngleNormal)
        .method("_setAngleOnJump", &CollisionControl::_setAngleOnJump)
        .method("showBoneAll", &CollisionControl::showBoneAll)
        .method("_switchColor", &CollisionControl::_switchColor)
        .method("_TakeDame", &CollisionControl::_TakeDame);
}

void CollisionControl::awake() {
    playerLayer_ = engine::Physics2D::nameToLayer(launch_names::kLayerPlayer);
    hingeJoint2D = gameObject().getComponent<engine::HingeJoint2D>();
    movement = gameObject().getComponentInParent<PlayerMovement>();
    // Copied once on waking, so a later change on the doll does not reach this limb.
    withVehicles = movement && movement->withVehicles;
    // Guarantees a lower and an upper limit in each list, filling gaps with 0, so the index below
    // and applyLimits can rely on two entries.
    angleNormal.resize(2, 0);
    angleOnJump.resize(2, 0);
    angleIdleWithVehicle.resize(2, 0);
    angleNormal[1] += spineWidening(gameObject().name);
    if (withVehicles && hingeJoint2D) {
        const float a = hingeJoint2D->jointAngle();
        // The seated pose is taken from the joint as it stands: a limb at 40 degrees may turn
        // between 30 and 50.
        angleIdleWithVehicle = {a - kVehicleLimitSpread, a + kVehicleLimitSpread};
        applyLimits(angleIdleWithVehicle);
    } else {
        applyLimits(angleNormal);
    }
}

void CollisionControl::start() {
    sprMain = gameObject().getComponent<engine::SpriteRenderer>();
    // Both colours must be present, even though a limb uses just one of them.
    if (SETUP && SETUP->colorNormal.size() >= 2) colorBase = SETUP->colorNormal[HidenBody ? 1 : 0];
    if (sprMain) sprMain->color = colorBase;
    if (sprStatus) {
        const engine::Color c = sprStatus->color;
        // The tint is kept as bytes, so 0.5 becomes 127. Its alpha starts at 0, and
        // setOverlayAlpha below writes the stored tint back, so this must come first.
        colorStatus = {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                       static_cast<uint8_t>(c.b * 255), 0};
        setOverlayAlpha(0);
        // The overlay stays enabled from here on and is hidden by alpha alone.
        sprStatus->setEnabled(true);
    }
    if (sprHit) sprHit->setEnabled(false);
    if (gameObject().name == launch_names::kLimbHead) {
        // The head also tints a child piece, so the two match.
        if (auto* neck = gameObject().findChild(launch_names::kLimbSpine)) {
            if (auto* r = neck->getComponent<engine::SpriteRenderer>()) r->color = colorBase;
        }
    }
    // With no play screen the limb is in intro mode, which skips the slow motion and sounds of a
    // hit.
    intro = GUIManager::Instance == nullptr;
}

void CollisionControl::update() {
    // A per-frame reading; the collision handler takes its own at the moment of the hit.
    totalTemp = jointForce();
}

float CollisionControl::jointForce() const {
    // A limb without a hinge reads 0, however hard it is struck.
    return hingeJoint2D ? hingeJoint2D->reactionForce().length() : 0.0f;
}

void CollisionControl::applyLimits(const std::vector<float>& l) {
    if (!hingeJoint2D || l.size() < 2) return;
    angleLimit = {l[0], l[1]};
    hingeJoint2D->setLimits(angleLimit);
}

void CollisionControl::_setAngleNormal() {
    applyLimits(angleNormal);
}

void CollisionControl::_setAngleOnJump() {
    applyLimits(angleOnJump);
}

void CollisionControl::setOverlayAlpha(int alpha) {
    // Stores the alpha as well as drawing it; flash relies on this when it halves the value.
    colorStatus.a = static_cast<uint8_t>(alpha);
    if (sprStatus) {
        sprStatus->color = {colorStatus.r / 255.0f, colorStatus.g / 255.0f, colorStatus.b / 255.0f,
                            colorStatus.a / 255.0f};
    }
}

void CollisionControl::onCollisionEnter(const engine::Collision2D& c) {
    if (!movement || !movement->dame) return;
    totalTemp = 0;
    // Contacts with objects on the player layer, such as limbs on that layer, are not damage.
    if (c.gameObject && c.gameObject->layer() == playerLayer_) return;
    if (blockdame) return;
    // Closed before anything is scored, so several contacts during one blow count once.
    blockdame = true;

    const float force = jointForce();
    totalTemp = force;
    const LimbHit hit = LimbHit::of(force, maxForce, intro);
    // Kept in colorStatus because the flash routine reads its strength from there, not from an
    // argument.
    colorStatus.a = static_cast<uint8_t>(hit.alpha);
    if (hit.score > 0 && ScoreManager::Instance) ScoreManager::Instance->SetScore(hit.score);
    // Comes before _switchColor: if this marks the limb as showing its bone, the flash is skipped
    // and boneDisplay reopens blockdame instead.
    if (totalTemp > kAllBonesForce) movement->showBoneALL();
    showbone = hit.bone;

    const engine::Vec2 limbAt = transform().position().xy();
    // A collision that reports no contact points falls back to the limb's own position.
    const engine::Vec2 at = c.contactCount > 0 ? c.contacts[0].point : limbAt;
    DustManager* dust = DustManager::Instance;
    if (hit.alpha >= kBloodAlpha && dust) dust->playBlood(intro ? limbAt : at);
    const bool onCourse = c.gameObject && c.gameObject->compareTag(launch_names::kTagPlatform);
    if (hit.alpha >= kDustAlpha && onCourse) {
        if (intro) {
            if (dust) dust->playBlood(limbAt);
        } else {
            if (dust) dust->play(at);
            if (SoundScript::Instance) SoundScript::Instance->_PlayClipHitBody();
        }
    }
    _switchColor();
}

void CollisionControl::_switchColor() {
    // The all-bones display owns the overlay while it runs; a flash would fade it early.
    if (isShowbomeAll) return;
    startRoutine(flash());
}

// Shows the hit at full alpha for 0.1 s, at half for another 0.1 s, then clears it: 200, 100, 0.
// The limb takes no new hit until the end, about 0.2 scaled seconds in all.
engine::Routine CollisionControl::flash() {
    if (showbone) {
        // A broken limb stiffens again while the rest of the doll stays loose.
        _setAngleNormal();
        if (movement) movement->countTimeBone += 1;
        if (!intro) {
            if (SlowMotionManager::Instance) SlowMotionManager::Instance->_SlowOnHit();
            if (SoundScript::Instance) SoundScript::Instance->_PlayClipBoneBreak();
        }
    }
    setOverlayAlpha(colorStatus.a);
    if (showbone && sprHit) sprHit->setEnabled(true);
    co_await engine::waitSeconds(kFlashStep);
    // Halves the value stored by the call above; integer division turns 255 into 127.
    setOverlayAlpha(colorStatus.a / 2);
    co_await engine::waitSeconds(kFlashStep);
    setOverlayAlpha(0);
    if (showbone) {
        if (sprHit) sprHit->setEnabled(false);
        // Cleared only after the bone sprite is hidden, as the same flag decides whether to hide
        // it.
        showbone = false;
    }
    blockdame = false;
}

// Shows the bone at full strength whatever the force on this limb, and holds off new hits until
// boneDisplay ends a scaled second later.
void CollisionControl::showBoneAll() {
    isShowbomeAll = true;
    blockdame = true;
    if (sprHit) sprHit->setEnabled(true);
    setOverlayAlpha(255);
    startRoutine(boneDisplay());
}

engine::Routine CollisionControl::boneDisplay() {
    co_await engine::waitSeconds(kBoneDisplayTime);
    blockdame = false;
    if (sprHit) sprHit->setEnabled(false);
    setOverlayAlpha(0);
    isShowbomeAll = false;
    // This flag belongs to the whole doll, so the first limb to finish its display clears it.
    if (movement) movement->isShowBoneall = false;
}

// Damage without a collision: the result depends on maxForce alone, not on a measured force.
void CollisionControl::_TakeDame() {
    if (!movement || !movement->dame) return;
    totalTemp = 0;
    if (blockdame) return;
    blockdame = true;
    int alpha = 0;
    // Only a limb whose limit is zero or less lights up fully. Any other keeps alpha 0, so its
    // flash is invisible but still blocks hits for its 0.2 s.
    if (maxForce <= 0) {
        alpha = 255;
        if (!intro && ScoreManager::Instance) ScoreManager::Instance->SetScore(0);
    }
    colorStatus.a = static_cast<uint8_t>(alpha);
    showbone = alpha > kBoneAlpha;
    _switchColor();
    // Told last, with blockdame already set, so if the doll calls back into this limb the call
    // returns at once.
    movement->_takeDameALL();
}

}  // namespace game
