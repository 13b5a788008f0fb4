#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Marks a panel of the duel menu (found by name among all of them, inactive included). A panel
// with a child "OnBack" shows that child only when the native layer runs the show (gathered
// mode), since only then is there a host screen to go back to.
class MenuType : public engine::Behaviour {
public:
    static void describe(engine::Fields<MenuType>& f);
    void onEnable() override;
};

}  // namespace game
