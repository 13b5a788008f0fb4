/*
 * Keeps one fixed list that turns a weapon's name into its index and back; both lookups scan it
 * from the front. An unknown name gives an empty optional for the caller to report, while an
 * unknown index still gives printable text.
 */
#include "tools/lab/LabWeapons.h"

namespace lab {

const std::vector<LabWeapon>& allWeapons() {
    // In the order of the weapon index the menu and the loadout share.
    static const std::vector<LabWeapon> all = [] {
        const char* names[] = {"sword",     "hammer",   "grappin",   "gun",      "baguette",
                               "yoyo",      "arc",      "boomerang", "gauntlet", "icecream",
                               "boot",      "knife",    "guitarre",  "katana",   "bomb",
                               "portalgun", "faux",     "sci",       "hache",    "lance",
                               "sniper",    "bouclier", "infinity",  "lancier",  "lightsab",
                               "bazouka",   "pioche",   "shuriken",  "ironhand", "pinceau"};
        std::vector<LabWeapon> v;
        // Position sets the index: "sword" becomes 1 and "pinceau" 30, so inserting or reordering
        // a name shifts others. The bound must match the array's length.
        for (int i = 0; i < 30; ++i) v.push_back({names[i], i + 1});
        return v;
    }();
    return all;
}

std::optional<LabWeapon> weaponByName(const std::string& name) {
    for (auto& w : allWeapons()) {
        if (w.name == name) return w;
    }
    return std::nullopt;
}

std::string weaponName(int index) {
    for (auto& w : allWeapons()) {
        if (w.index == index) return w.name;
    }
    return "weapon" + std::to_string(index);
}

}  // namespace lab
