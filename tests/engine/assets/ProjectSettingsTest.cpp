#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/ProjectSettings.h"
#include "tests/support/TempAssets.h"

namespace {

TEST(ProjectSettings, SortingLayersKeepTheProjectsOrder) {
    testing_support::TempAssets a;
    a.write("project.json", R"({ "sortingLayers": ["Background", "Default", "UI"] })");
    auto p = engine::ProjectSettings::load(a.root() / "project.json");
    EXPECT_EQ(p.sortingLayerIndex("Background"), 0);
    EXPECT_EQ(p.sortingLayerIndex("Default"), 1);
    EXPECT_EQ(p.sortingLayerIndex("UI"), 2);
    a.write("project.json", R"({ "sortingLayers": ["Back", "Front"] })");
    p = engine::ProjectSettings::load(a.root() / "project.json");
    EXPECT_EQ(p.sortingLayerIndex("Default"), 2) << "always present";
}

TEST(ProjectSettings, MatrixAndLayerNamesFromTheFile) {
    testing_support::TempAssets a;
    a.write("project.json", R"({ "layers": { "8": "Blue", "11": "Red" },
                                 "collision": { "ignore": [["Blue", "Blue"], [8, 20]] } })");
    auto p = engine::ProjectSettings::load(a.root() / "project.json");
    EXPECT_EQ(p.layerByName("Red"), 11);
    EXPECT_FALSE(p.layersCollide(8, 8));
    EXPECT_FALSE(p.layersCollide(20, 8));
    EXPECT_TRUE(p.layersCollide(8, 11));
    for (const char* bad :
         {R"({ "layers": { "40": "x" } })", R"({ "collision": { "ignore": [[8]] } })",
          R"({ "physics": { "velocityIterations": 0 } })", R"({ "nonsense": 1 })"}) {
        a.write("project.json", bad);
        EXPECT_THROW(engine::ProjectSettings::load(a.root() / "project.json"), engine::LoadError)
            << bad;
    }
}

}  // namespace
