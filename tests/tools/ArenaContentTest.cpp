#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "tests/support/TempAssets.h"
#include "tools/content/ArenaBlockContent.h"
#include "tools/content/ArenaContent.h"

namespace {

std::string treeFile(const std::string& rel) {
    std::ifstream in(engine::defaultAssetRoot() / rel);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The line a builder stops on, or "" when it builds.
std::string errorOf(const content::Builder& b, const testing_support::TempAssets& assets) {
    try {
        b.build(assets.root());
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    return "";
}

// A small arena around one row of blocks; `extra` joins the row's keys.
std::string catalogue(const std::string& blocks, const std::string& extra = "") {
    return R"({ "spawns": [[-6, -8], [6, -8]], "arenas": [
      { "value": 0, "template": "Map1", "sky": { "start": [0, 0, 0], "end": [1, 1, 1] },
        "colors": { "ground": [0.3, 0.3, 0.3, 1] }, )" +
           extra + R"( "blocks": [ { "kind": "sol", "at": [0, -19], "size": [46, 22] }, )" +
           blocks + " ] } ] }";
}

// A bad row of the arena catalogue is one line that names the file and the row's JSON path.
TEST(ArenaContent, ABadArenaRowIsOneLineWithItsPath) {
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"an unknown kind", catalogue(R"({ "kind": "sole", "at": [0, 0], "size": [1, 1] })"),
         "arenas[0].blocks[1].kind: no block kind \"sole\""},
        {"a paint the palette lacks",
         catalogue(R"({ "kind": "mur", "at": [0, 0], "size": [1, 3] })"),
         "arenas[0].blocks[1]: the arena's colors have no \"wall\" for a mur"},
        {"a ramp without a slope",
         catalogue(R"({ "kind": "pente", "at": [0, 0], "size": [2, 1], "slope": "left" })"),
         "arenas[0].blocks[1].slope: expected up or down"},
        {"a block without a size", catalogue(R"({ "kind": "plateforme", "at": [0, 0] })"),
         "arenas[0].blocks[1].size: expected the block's size"},
        {"a misspelt extra",
         catalogue("{ \"kind\": \"sol\", \"at\": [0, 5], \"size\": [1, 1] }", "\"cloud\": true,"),
         "arenas[0].cloud: unknown key"},
        {"a fighter with nothing to land on",
         R"({ "spawns": [[-6, -8], [6, -8]], "arenas": [
           { "value": 0, "template": "Map1", "sky": { "start": [0, 0, 0], "end": [1, 1, 1] },
             "colors": { "ground": [0.3, 0.3, 0.3, 1] },
             "blocks": [ { "kind": "sol", "at": [-10, -19], "size": [20, 22] } ] } ] })",
         "arenas[0].blocks: no ground under the spawn point [6, -8]"},
        {"the random value", R"({ "arenas": [ { "value": 21, "template": "Map1",
           "sky": { "start": [0, 0, 0], "end": [1, 1, 1] } } ] })",
         "arenas[0].value: expected an integer from -1 other than 21"},
        {"a value given twice", R"({ "arenas": [
           { "value": 3, "template": "Map1", "sky": { "start": [0, 0, 0], "end": [1, 1, 1] } },
           { "value": 3, "template": "Map2", "sky": { "start": [0, 0, 0], "end": [1, 1, 1] } } ] })",
         "arenas[1].value: value 3 has a row already"},
        {"a sun that is neither", R"({ "arenas": [ { "value": 3, "template": "Map1",
           "sky": { "start": [0, 0, 0], "end": [1, 1, 1] }, "sun": true } ] })",
         "arenas[0].sun: expected \"fixed\" or \"moved\""},
        {"a colour out of 255", R"({ "arenas": [ { "value": 3, "template": "Map1",
           "sky": { "start": { "rgb255": [300, 0, 0] }, "end": [1, 1, 1] } } ] })",
         "arenas[0].sky.start: expected a colour"},
    };
    for (const Case& c : cases) {
        testing_support::TempAssets assets;
        assets.write("data/arena_blocks.json", treeFile("data/arena_blocks.json"));
        assets.write("data/arenas.json", c.text);
        const std::string line = errorOf(content::arenaBuilder(), assets);
        EXPECT_NE(line.find("data/arenas.json: " + std::string(c.line)), std::string::npos)
            << c.what << ": " << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
    }
}

TEST(ArenaContent, ABadBlockKindIsOneLineWithItsPath) {
    struct Case {
        const char* what;
        const char* row;
        const char* line;
    };
    const Case cases[] = {
        {"a layer project.json does not name",
         R"({ "kind": "sol", "template": "arena_sol", "name": "Sol", "layer": "Gound",
              "shape": "box", "size": [1, 1], "style": "slab", "color": [1, 1, 1, 1] })",
         "kinds[0].layer: no layer named \"Gound\""},
        {"a box with a fixed sprite",
         R"({ "kind": "sol", "template": "arena_sol", "name": "Sol", "layer": "Ground",
              "shape": "box", "size": [1, 1], "sprite": "arena_train", "color": [1, 1, 1, 1] })",
         "kinds[0]: a box or a ramp is drawn in a style"},
        {"a shape the builder cannot draw",
         R"({ "kind": "sol", "template": "arena_sol", "name": "Sol", "layer": "Ground",
              "shape": "circle", "color": [1, 1, 1, 1] })",
         "kinds[0].shape: expected \"box\", \"ramp\" or \"polygon\""},
    };
    for (const Case& c : cases) {
        testing_support::TempAssets assets;
        assets.write("data/arena_blocks.json", std::string("{ \"kinds\": [ ") + c.row + " ] }");
        const std::string line = errorOf(content::arenaBlockBuilder(), assets);
        EXPECT_NE(line.find("data/arena_blocks.json: " + std::string(c.line)), std::string::npos)
            << c.what << ": " << line;
    }
}

}  // namespace
