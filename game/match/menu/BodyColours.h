#pragma once
#include "engine/core/Math.h"

namespace game {

// The fifteen body colours a fighter can wear in the duel menu (index 0 to 14).
class BodyColours {
public:
    static constexpr int kCount = 15;
    // Index outside 0..14 gives white, the colour of index 0.
    static engine::Color colour(int index);
};

}  // namespace game
