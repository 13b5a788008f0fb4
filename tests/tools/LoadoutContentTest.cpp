#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetError.h"
#include "game/match/loadout/WeaponCatalogue.h"
#include "tools/content/LoadoutContent.h"

namespace {

using engine::Json;

// A two-part weapon: a blade on the weapon layer with its controller, a companion part on the
// other hand, and an effect on the special-attack layer that only the Red derivation touches.
const Json& fixtureTemplate() {
    static const Json t = Json::parse(R"({ "template": "weapon_duo", "object": {
        "name": "Duo1", "layer": 9, "components": [ { "type": "HingeJoint2D" },
            { "type": "CollisionWeapon" }, { "type": "Duo" } ],
        "children": [
          { "name": "Duo11", "layer": 9, "components": [ { "type": "DistanceJoint2D" },
              { "type": "CollisionWeapon" } ] },
          { "name": "Flash", "layer": 18, "children": [ { "name": "Spark" } ] } ] } })");
    return t;
}

Json fixtureCatalogue() {
    return Json::parse(R"({ "random": "随机", "weapons": [
        { "index": 1, "name": "duo", "label": "双", "labelSize": 23, "controller": "Duo",
          "position": [0.38, 1.54],
          "parts": [ { "blue": "Duo1", "red": "Duo2", "on": "Main" },
                     { "blue": "Duo11", "red": "Duo22", "on": "Tete" } ],
          "redSet": { "Flash/Spark/active": true } } ] })");
}

std::string layerName(int n) {
    std::string name = "L";
    name += std::to_string(n);
    return name;
}

TEST(LoadoutContent, TheRedSideIsDerivedFromTheBlueBySideRules) {
    auto cat = game::WeaponCatalogue::parse(fixtureCatalogue(), "w.json");
    const game::WeaponEntry& row = cat->weapons().front();

    Json blue = content::weaponChild(row, fixtureTemplate(), false, layerName, "w.json");
    EXPECT_EQ(blue, Json::parse(R"({ "template": "weapon_duo", "position": [0.38, 1.54],
        "set": { "HingeJoint2D.connectedBody": "Main",
                 "Duo11/DistanceJoint2D.connectedBody": "Tete" } })"))
        << blue.dump();

    Json red = content::weaponChild(row, fixtureTemplate(), true, layerName, "w.json");
    EXPECT_EQ(red, Json::parse(R"J({ "template": "weapon_duo", "name": "Duo2", "layer": "L12",
        "position": [0.38, 1.54],
        "set": { "HingeJoint2D.connectedBody": "Main",
                 "Duo11/DistanceJoint2D.connectedBody": "Tete (3)",
                 "Duo11/name": "Duo22", "Duo11/layer": "L12", "Flash/layer": "L19",
                 "CollisionWeapon.BlueObject": false, "CollisionWeapon.RedObject": true,
                 "Duo11/CollisionWeapon.BlueObject": false,
                 "Duo11/CollisionWeapon.RedObject": true,
                 "Duo.PlayerOneOrTwo": true, "Flash/Spark/active": true } })J"))
        << red.dump();
}

TEST(LoadoutContent, ARowThatDisagreesWithItsTemplateNamesTheRow) {
    struct Case {
        const char* change;  // JSON pointer, new value
        const char* value;
        const char* expected;
    } cases[] = {
        {"/weapons/0/controller", R"("Trio")",
         "w.json: weapons[0].controller: weapon_duo's first part has no Trio"},
        {"/weapons/0/parts/0/blue", R"("Duo9")", "w.json: weapons[0].parts[0].blue:"},
        {"/weapons/0/parts/1/blue", R"("Duo7")",
         "w.json: weapons[0].parts[1].blue: no object \"Duo7\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Json j = fixtureCatalogue();
        j[Json::json_pointer(c.change)] = Json::parse(c.value);
        auto cat = game::WeaponCatalogue::parse(j, "w.json");
        try {
            content::weaponChild(cat->weapons().front(), fixtureTemplate(), true, layerName,
                                 "w.json");
            FAIL() << "built";
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}

// A bad row stops the read with one line: the file, the row's JSON path, what was expected.
TEST(WeaponCatalogue, ABadRowIsOneLineNamingFileAndPath) {
    struct Case {
        const char* change;
        const char* value;
        const char* expected;
    } cases[] = {
        {"/weapons/0/label", "5", "w.json: weapons[0].label: expected a non-empty text"},
        {"/weapons/0/index", "2", "w.json: weapons[0].index: expected 1"},
        {"/weapons/0/name", R"("../scenes/duel")",
         "w.json: weapons[0].name: expected a template suffix"},
        {"/weapons/0/labelSize", R"("big")", "w.json: weapons[0].labelSize: expected an integer"},
        {"/weapons/0/position", "[1]", "w.json: weapons[0].position: expected [x, y]"},
        {"/weapons/0/parts", "[]", "w.json: weapons[0].parts: expected a list of 1 to 8 parts"},
        {"/weapons/0/parts/1/red", R"("Duo2")",
         "w.json: weapons[0].parts[1]: object name \"Duo2\" used twice"},
        {"/weapons/0/parts/0/on", R"("")",
         "w.json: weapons[0].parts[0].on: expected a non-empty text"},
        {"/weapons/0/redShown", R"(["Duo2"])",
         "w.json: weapons[0].redShown: expected the parts' Red names"},
        {"/weapons/0/pool", R"({"blue": "B"})", "w.json: weapons[0].pool.red: missing"},
        {"/weapons/0/colour", "1", "w.json: weapons[0].colour: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Json j = fixtureCatalogue();
        j[Json::json_pointer(c.change)] = Json::parse(c.value);
        try {
            game::WeaponCatalogue::parse(j, "w.json");
            FAIL() << "read";
        } catch (const engine::LoadError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind(c.expected, 0), 0u) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
        }
    }
}

}  // namespace
