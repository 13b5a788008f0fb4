/*
 * Makes the launch mode's components known to the engine by name, in one function covering
 * control, body, limbs, effects, audio, play, score and home. BadLogic's static registration runs
 * first, then each type is added to the shared registry.
 */
#include "game/launch/LaunchComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/launch/audio/SoundScript.h"
#include "game/launch/body/PlayerMovement.h"
#include "game/launch/body/RigidbodyContact.h"
#include "game/launch/control/BadLogic.h"
#include "game/launch/control/DirectionAddForce.h"
#include "game/launch/control/LaunchAutoPlay.h"
#include "game/launch/control/LaunchPressButton.h"
#include "game/launch/control/PlayerControlManager.h"
#include "game/launch/effects/CreateObjectPooling.h"
#include "game/launch/effects/DustManager.h"
#include "game/launch/effects/GearEffectMan.h"
#include "game/launch/home/HomeQuickStart.h"
#include "game/launch/limbs/CollisionControl.h"
#include "game/launch/limbs/FileSetup.h"
#include "game/launch/limbs/LegFix.h"
#include "game/launch/play/GUIManager.h"
#include "game/launch/score/ScoreManager.h"

namespace game {

// A new component needs its include above and an add here. The registry is shared with the other
// subsystems and a repeated name stops start-up, so the name must be unused there too, and this
// function must run only once.
void registerLaunchComponents() {
    auto& r = engine::ComponentRegistry::instance();
    // A static call on BadLogic itself; unlike the types below, BadLogic is not added to the
    // registry by name here.
    BadLogic::registerStatics();
    // control/
    r.add<PlayerControlManager>("PlayerControlManager");
    r.add<DirectionAddForce>("DirectionAddForce");
    r.add<LaunchPressButton>("LaunchPressButton");
    r.add<LaunchAutoPlay>("LaunchAutoPlay");
    // body/
    r.add<PlayerMovement>("PlayerMovement");
    r.add<RigidbodyContact>("RigidbodyContact");
    // limbs/
    r.add<CollisionControl>("CollisionControl");
    r.add<FileSetup>("FileSetup");
    r.add<LegFix>("LegFix");
    // effects/
    r.add<CreateObjectPooling>("CreateObjectPooling");
    r.add<DustManager>("DustManager");
    r.add<GearEffectMan>("GearEffectMan");
    // audio/
    r.add<SoundScript>("SoundScript");
    // play/, score/, home/
    r.add<GUIManager>("GUIManager");
    r.add<ScoreManager>("ScoreManager");
    r.add<HomeQuickStart>("HomeQuickStart");
}

}  // namespace game
