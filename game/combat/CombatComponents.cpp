#include "game/combat/CombatComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/combat/camera/SlowMotionManager.h"
#include "game/combat/camera/cameraDualJoystick.h"
#include "game/combat/camera/camerafollow.h"
#include "game/combat/damage/Ai_HP.h"
#include "game/combat/damage/CharracterManager.h"
#include "game/combat/damage/ColideResetJump.h"
#include "game/combat/damage/CollisionWeapon.h"
#include "game/combat/damage/Equilibre.h"
#include "game/combat/damage/PropulseurPosition.h"
#include "game/combat/damage/SkinOrientation.h"
#include "game/combat/damage/explsionActiveKnockBack.h"
#include "game/combat/fighter/BouclierAbility.h"
#include "game/combat/fighter/DestroyInTime.h"
#include "game/combat/fighter/Jambe.h"
#include "game/combat/fighter/Pied.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"
#include "game/combat/health/skinad.h"
#include "game/combat/sticks/DualJoystickTouchContoller.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/combat/sticks/RightJoystick.h"
#include "game/combat/sticks/RightJoystickTouchContoller.h"

namespace game {

void registerCombatComponents() {
    auto& r = engine::ComponentRegistry::instance();
    // camera/
    r.add<cameraDualJoystick>("cameraDualJoystick");
    r.add<camerafollow>("camerafollow");
    r.add<SlowMotionManager>("SlowMotionManager");
    // damage/
    r.add<CollisionWeapon>("CollisionWeapon");
    r.add<Equilibre>("Equilibre");
    r.add<SkinOrientation>("SkinOrientation");
    r.add<PropulseurPosition>("PropulseurPosition");
    r.add<CharracterManager>("CharracterManager");
    r.add<explsionActiveKnockBack>("explsionActiveKnockBack");
    r.add<Ai_HP>("Ai_HP");
    r.add<ColideResetJump>("ColideResetJump");
    // fighter/
    r.add<PlayerDirection>("PlayerDirection");
    r.add<DestroyInTime>("DestroyInTime");
    r.add<BouclierAbility>("BouclierAbility");
    r.add<Pied>("Pied");
    r.add<Jambe>("Jambe");
    // health/
    r.add<skinad>("skinad");
    r.add<barre>("barre");
    // sticks/
    r.add<LeftJoystick>("LeftJoystick");
    r.add<RightJoystick>("RightJoystick");
    r.add<DualJoystickTouchContoller>("DualJoystickTouchContoller");
    r.add<RightJoystickTouchContoller>("RightJoystickTouchContoller");
}

}  // namespace game
