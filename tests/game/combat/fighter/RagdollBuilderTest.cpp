/*
 * Checks the builder that turns a JSON table of bones into a fighter template and its sprites. One
 * test builds a two-bone table and reads the resulting object tree through the two lookup helpers,
 * comparing positions, hinges, colliders and draw order. The other feeds in broken tables and
 * requires a load error that names the offending entry. The tables are inline and the path given
 * to the builder is just a label for messages, so no asset files are read by the tests themselves.
 */
#include "game/combat/fighter/RagdollBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"

namespace {

using engine::Json;
namespace fs = std::filesystem;

// Looks at direct children only and returns the first match, or null. The pointer refers into
// `obj`, so it is valid only while that JSON lives unchanged.
const Json* findChild(const Json& obj, const std::string& name) {
    for (auto& ch : obj["children"]) {
        if (ch["name"] == name) return &ch;
    }
    return nullptr;
}

// Returns the first component of the type, so a second one of the same type on an object would go
// unnoticed. Null is a normal answer, used to check that a part lacks a component.
const Json* component(const Json& obj, const std::string& type) {
    for (auto& c : obj["components"]) {
        if (c["type"] == type) return &c;
    }
    return nullptr;
}

TEST(RagdollBuilder, PlacesALimbBetweenItsEndsWithItsHingeAtTheJoint) {
    Json table = Json::parse(R"({
      "bones": [
        { "bone": "Torse", "from": [0, 2], "to": [0, 1], "width": 0.3, "mass": 2 },
        { "bone": "Bras", "parent": "Torse", "from": [0, 2], "to": [1, 2], "width": 0.2,
          "limits": [-20, 30], "mass": 0.5, "tag": "membre", "order": 2, "foot": true }
      ] })");
    auto out = game::RagdollBuilder::build(table, "t.json", "t");
    const Json& root = out.templ["object"];
    // Bones are looked up directly under the root, because the builder places them side by side.
    // The parent link exists only in the hinge's connectedBody.
    const Json* arm = findChild(root, "Bras");
    ASSERT_NE(arm, nullptr);
    // A horizontal limb pointing right: centred between its ends, turned so its local -y
    // points from the joint to the far end.
    EXPECT_EQ((*arm)["position"], Json::parse("[0.5, 2]"));
    // The arm runs from (0, 2) to (1, 2). Turning local (0, -1) by 90 degrees gives (1, 0), which
    // is the way the arm points.
    EXPECT_EQ((*arm)["rotation"], 90);
    const Json* hinge = component(*arm, "HingeJoint2D");
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ((*hinge)["connectedBody"], "Torse");
    // The anchor is in the arm's own frame, half its length of 1 up from the centre. Turned by 90
    // degrees it becomes (-0.5, 0), which from (0.5, 2) lands on the joint at (0, 2).
    EXPECT_EQ((*hinge)["anchor"], Json::parse("[0, 0.5]"));
    EXPECT_EQ((*hinge)["limits"], Json::parse(R"({"min": -20, "max": 30})"));
    EXPECT_EQ((*component(*arm, "BoxCollider2D"))["size"], Json::parse("[0.2, 1]"));
    // The sole sits at the far end.
    EXPECT_EQ((*component(*arm, "CircleCollider2D"))["offset"], Json::parse("[0, -0.5]"));
    EXPECT_EQ((*component(*arm, "SpriteRenderer"))["sortingOrder"], 5);
    // Every part gets its outline just behind it, and its own sprite pair.
    const Json* outline = findChild(*arm, "Articulation");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ((*component(*outline, "SpriteRenderer"))["sortingOrder"], 4);
    // The torso has no parent, so it gets no hinge.
    EXPECT_EQ(component(*findChild(root, "Torse"), "HingeJoint2D"), nullptr);
    bool armSprite = false;
    // The sprite name carries the bone's name in lower case, "Bras" becoming "bras".
    for (auto& [name, s] : out.sprites) armSprite = armSprite || name == "fighter_bone_bras";
    EXPECT_TRUE(armSprite);
}

TEST(RagdollBuilder, RejectsBadTablesWithTheirPath) {
    // `where` is text that the error message must contain, usually the bone's index and the field
    // at fault. For a repeated name or an unknown parent, that is the later bone, bones[1].
    struct Case {
        const char* table;
        const char* where;
    };
    const Case cases[] = {
        {R"({"bones": []})", "t.json: bones:"},
        {R"({"bones": [{"bone": "A", "from": [0,1], "to": [0,0], "width": 0.2}]})",
         "bones[0].mass"},
        {R"({"bones": [{"bone": "A", "from": [0,1], "to": [0,0], "width": 0.2, "mass": 1},
                       {"bone": "B", "parent": "C", "from": [0,1], "to": [0,0], "width": 0.2,
                        "mass": 1}]})",
         "bones[1].parent"},
        {R"({"bones": [{"bone": "A", "from": [0,1], "to": [0,0], "width": 0.2, "mass": 1},
                       {"bone": "A", "parent": "A", "from": [0,1], "to": [0,0], "width": 0.2,
                        "mass": 1}]})",
         "bones[1].bone"},
        {R"({"bones": [{"bone": "A", "from": [0,1], "to": [0,0], "width": 0.2, "mass": 1},
                       {"bone": "B", "from": [0,1], "to": [0,0], "width": 0.2, "mass": 1}]})",
         "exactly one bone without a parent"},
        {R"({"bones": [{"bone": "A", "from": [0,1], "to": [0,0], "width": 0.2, "mass": 1},
                       {"bone": "B", "parent": "A", "circle": 0.2, "at": [0, 2], "mass": 1}]})",
         "bones[1].joint"},
        {R"({"bones": [{"bone": "A", "from": [0,1], "to": [0,0], "width": 0.2, "mass": 1,
                        "limits": [30, -30]}]})",
         "bones[0].limits"},
        {R"({"bones": [{"bone": "A", "from": [0,1], "to": [0,1], "width": 0.2, "mass": 1}]})",
         "bones[0].to"},
        {R"({"bones": [{"bone": "A", "from": [0,1], "to": [0,0], "width": 0.2, "mass": 1,
                        "colour": "red"}]})",
         "bones[0].colour"},
    };
    for (const Case& c : cases) {
        // A table that is wrongly accepted is recorded without stopping, so the remaining cases
        // still run. An exception other than LoadError isn't caught here and fails the whole test.
        try {
            game::RagdollBuilder::build(Json::parse(c.table), "t.json", "t");
            ADD_FAILURE() << "accepted: " << c.table;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos)
                << e.what() << " should name " << c.where;
        }
    }
}

}  // namespace
