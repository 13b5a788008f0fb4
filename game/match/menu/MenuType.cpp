/*
 * Sets the back child's active state from the gathered flag on each enable, so a later change
 * shows at the next enable.
 */
#include "game/match/menu/MenuType.h"

#include "engine/core/GameObject.h"
#include "game/match/MatchNames.h"
#include "game/services/ads/MyAdSDKManger.h"

namespace game {

void MenuType::describe(engine::Fields<MenuType>& f) {
    (void)f;
}

void MenuType::onEnable() {
    if (engine::GameObject* back = gameObject().findChild(MatchNames::kOnBack)) {
        back->setActive(MyAdSDKManger::gathered());
    }
}

}  // namespace game
