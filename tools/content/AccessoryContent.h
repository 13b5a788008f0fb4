#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/ContentBuilders.h"

namespace content {

// One row of data/accessories.json.
struct Accessory {
    int num = 0;       // the menu's accessory index (AccesorieB / AccesorieR)
    std::string name;  // templates/accessory_<name>.json
    std::string sprite;
};

// data/accessories.json: the accessories and where every one of them is worn.
struct AccessoryCatalogue {
    std::string wornOn;  // the Blue fighter's body they weld to
    std::array<double, 2> position{};
    std::vector<Accessory> accessories;

    // Throws engine::LoadError (file, JSON path, what was expected) on a bad row.
    static AccessoryCatalogue read(const std::filesystem::path& assets);
};

// The accessories: data/accessories.json expanded into one template per accessory.
Builder accessoryBuilder();

}  // namespace content
