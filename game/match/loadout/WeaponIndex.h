#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace game {

// The weapon index shared by the menu labels, the loadout and the weapons: 0 is a random
// draw, 1 to count() name one weapon each, as the weapon catalogue (data/weapons.json) lists
// them.
class WeaponIndex {
public:
    static constexpr int kRandom = 0;
    // The highest index.
    static int count(engine::Runtime& rt);
    // The menu label ("随机" for 0); empty for an index outside 0..count().
    static const std::string& label(engine::Runtime& rt, int index);
    // The label's font size when the normal one is too wide for it; 0 leaves the size alone.
    static int labelSize(engine::Runtime& rt, int index);
    // The size a weapon button press gives the label before the redraw.
    static constexpr int kLabelSize = 29;
};

}  // namespace game
