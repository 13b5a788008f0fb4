#pragma once
#include <string>

namespace game {

// The weapon index shared by the menu labels, the loadout and the weapons: 0 is a random
// draw, 1 to 30 name one weapon each.
class WeaponIndex {
public:
    static constexpr int kRandom = 0;
    static constexpr int kCount = 30;  // highest index
    // The menu label ("随机" for 0); empty for an index outside 0..30.
    static const std::string& label(int index);
    // Labels too wide for the normal size are drawn at 23 instead of 29.
    static bool isLongLabel(int index);
    static constexpr int kLabelSize = 29;
    static constexpr int kLongLabelSize = 23;
};

}  // namespace game
