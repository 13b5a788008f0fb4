/*
 * Registers the skin lock component with the engine under its string name.
 */
#include "game/economy/EconomyComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/economy/skins/SkinManager.h"

namespace game {

void registerEconomyComponents() {
    auto& r = engine::ComponentRegistry::instance();
    // skins/
    r.add<SkinManager>("SkinManager");
}

}  // namespace game
