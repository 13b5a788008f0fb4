#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"

namespace engine {
class Runtime;
}

namespace game {

// One object of a weapon: the Blue side's name (the template's own, and the weaponChoose field
// of the Blue side), the Red side's, and the fighter body its joint connects to ("" for a part
// held by the weapon's first part).
struct WeaponPart {
    std::string blue;
    std::string red;
    std::string on;
};

// The projectile pools weaponChoose keeps only for a side that carries the weapon.
struct WeaponPool {
    std::string blue;  // weaponChoose field of the Blue side's pool
    std::string red;
    int cleanUp = 0;  // unused pools are removed in this order
};

// One row of data/weapons.json.
struct WeaponEntry {
    int index = 0;
    std::string name;  // the template's suffix: templates/weapon_<name>.json
    std::string label;
    int labelSize = 0;  // 0: the menu's normal size
    std::string controller;
    std::array<double, 2> position{};
    std::vector<WeaponPart> parts;  // showing order, first part first
    std::vector<std::string> redShown;
    bool hasPool = false;
    WeaponPool pool;
    engine::Json set = engine::Json::object();     // overrides on both sides
    engine::Json redSet = engine::Json::object();  // overrides on the Red side only

    std::string templateName() const { return "weapon_" + name; }
    std::vector<std::string> blueObjects() const;
    std::vector<std::string> redObjects() const;  // in the Red side's showing order
};

// The weapon catalogue (assets/data/weapons.json): the weapon index table shared by the menu
// labels, the loadout and the content builders. Rows run 1..count() in order; index 0 is the
// random choice.
class WeaponCatalogue {
public:
    static constexpr const char* kFile = "data/weapons.json";

    // Reads a catalogue; a bad row throws engine::LoadError naming `file` and the JSON path.
    static std::shared_ptr<const WeaponCatalogue> parse(const engine::Json& j,
                                                        const std::string& file);
    // The catalogue of the runtime's asset folder, read once.
    static const WeaponCatalogue& of(engine::Runtime& rt);

    int count() const { return static_cast<int>(weapons_.size()); }
    const std::vector<WeaponEntry>& weapons() const { return weapons_; }
    // Row `index` (1..count()); nullptr outside.
    const WeaponEntry* byIndex(int index) const;
    const std::string& randomLabel() const { return random_; }
    // The file it was read from, for error lines.
    const std::string& file() const { return file_; }
    // The pooled weapons in clean-up order.
    std::vector<const WeaponEntry*> pooled() const;

private:
    std::string file_;
    std::string random_;
    std::vector<WeaponEntry> weapons_;
};

}  // namespace game
