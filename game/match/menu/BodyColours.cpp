/*
 * Turns a body colour index into a colour through one constant table, checking the bounds before
 * the lookup.
 */
#include "game/match/menu/BodyColours.h"

#include <array>

namespace game {

engine::Color BodyColours::colour(int index) {
    // The size is fixed by kCount, so an extra row does not compile until kCount is raised.
    static constexpr std::array<engine::Color, kCount> table = {{
        {1, 1, 1, 1},
        {0.8f, 0.8f, 0.8f, 1},
        {0.1f, 0.2f, 0.5f, 1},
        {0.4f, 0, 0, 1},
        {0, 1, 1, 1},
        {1, 0.7f, 0, 1},
        {0, 0, 0, 1},
        {1, 1, 0, 1},
        {0.5f, 1, 0.5f, 1},
        {1, 0.7f, 1, 1},
        {1, 0, 0, 1},
        {0, 1, 0, 1},
        {0, 0, 1, 1},
        {0.5f, 0, 0.5f, 1},
        {1, 0, 1, 1},
    }};
    return index >= 0 && index < kCount ? table[index] : table[0];
}

}  // namespace game
