#pragma once
#include <functional>
#include <string>

#include "engine/reflect/Codec.h"
#include "game/match/loadout/WeaponCatalogue.h"
#include "tools/content/ContentBuilders.h"

namespace content {

// The side rules: what a Blue object becomes on the Red fighter.
struct SideRules {
    // Layers by number: BlueBody 8, BlueWeapon 9 and BlueSpecial 18 become 11, 12 and 19.
    static int redLayer(int blueLayer);
    // The Red fighter's name of a body of the Blue one ("Tete" is "Tete (3)" on the Red side).
    static std::string redBody(const std::string& blueBody);
};

// One weapon as a child of a fighter: its template placed on the grip, each part's joint tied
// to the fighter body the catalogue names and, on the Red side, the Red names, layers and flags
// derived from `weaponTemplate` (the parsed templates/weapon_<name>.json, the Blue side).
// `layerName` writes a layer number by its project name. Throws engine::LoadError naming
// `catalogueFile` and the row when the row and its template disagree.
engine::Json weaponChild(const game::WeaponEntry& row, const engine::Json& weaponTemplate, bool red,
                         const std::function<std::string(int)>& layerName,
                         const std::string& catalogueFile);

// The fighters: data/weapons.json and data/accessories.json expanded into the weapon and
// accessory blocks of templates/fighter.json (Blue) and fighter_red.json (Red).
Builder loadoutBuilder();

}  // namespace content
