#include "game/GameComponents.h"

#include "game/combat/CombatComponents.h"
#include "game/economy/EconomyComponents.h"
#include "game/launch/LaunchComponents.h"
#include "game/match/MatchComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/survival/SurvivalComponents.h"
#include "game/weapons/WeaponComponents.h"

namespace game {

void registerGameComponents() {
    // Every runtime of the process shares the one registry: the types go in once.
    static bool done = false;
    if (done) return;
    done = true;
    registerMatchComponents();
    registerCombatComponents();
    registerWeaponComponents();
    registerEconomyComponents();
    registerServiceComponents();
    registerLaunchComponents();
    registerSurvivalComponents();
}

}  // namespace game
