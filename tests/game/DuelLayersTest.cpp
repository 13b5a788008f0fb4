#include <gtest/gtest.h>

#include "engine/assets/ProjectSettings.h"
#include "game/DuelLayers.h"
#include "tests/support/TestRuntime.h"

namespace {

// The constants code uses and the names the project file gives the layers must agree, or a
// hand-written scene that says "RedWeapon" and code that says DuelLayers::RedWeapon part ways.
TEST(DuelLayers, EveryConstantIsTheProjectLayerOfTheSameName) {
    testing_support::TestRuntime t;
    const engine::ProjectSettings& p = t.rt().project();
    const struct {
        const char* name;
        int layer;
    } cases[] = {
        {"BlueBody", game::DuelLayers::BlueBody},
        {"BlueWeapon", game::DuelLayers::BlueWeapon},
        {"Ground", game::DuelLayers::Ground},
        {"RedBody", game::DuelLayers::RedBody},
        {"RedWeapon", game::DuelLayers::RedWeapon},
        {"Solid", game::DuelLayers::Solid},
        {"BlueSpecial", game::DuelLayers::BlueSpecial},
        {"RedSpecial", game::DuelLayers::RedSpecial},
        {"Untouchable", game::DuelLayers::Untouchable},
    };
    for (const auto& c : cases) EXPECT_EQ(p.layerByName(c.name), c.layer) << c.name;
}

}  // namespace
