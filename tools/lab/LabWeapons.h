#pragma once
#include <optional>
#include <string>
#include <vector>

namespace lab {

// The weapons a lab run can pit against each other, by the names a person types: the weapon's
// catalogue name (the suffix of its template, "sword" for weapon_sword) and its index 1..30.
struct LabWeapon {
    std::string name;
    int index = 0;
};

const std::vector<LabWeapon>& allWeapons();
std::optional<LabWeapon> weaponByName(const std::string& name);
std::string weaponName(int index);

}  // namespace lab
