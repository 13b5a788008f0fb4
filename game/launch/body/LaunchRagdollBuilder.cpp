/*
 * Validates the bone table, then handles the poses one at a time: bones are placed from parent to
 * child, the resulting rows go to the duel's RagdollBuilder, and the flat list of parts it returns
 * is rebuilt as a tree under the torso. A bone's row number ties the parsed bones, the laid-out
 * points and the returned parts together, so their order must stay the same. Sprites are collected
 * across the poses and must agree between them. Code after a Ctx::fail call counts on that call
 * not returning.
 */
#include "game/launch/body/LaunchRagdollBuilder.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/core/Math.h"
#include "game/combat/fighter/BoneTableOutput.h"
#include "game/combat/fighter/RagdollBuilder.h"
#include "game/launch/LaunchNames.h"

namespace game {
namespace {

using engine::Json;
using engine::Vec2;

constexpr const char* kDuelSpritePrefix = "fighter_bone_";
constexpr const char* kSpritePrefix = "launch_bone_";
constexpr const char* kOverlay = "status";  // the damage overlay's child object
constexpr const char* kBone = "bone";       // the bone sprite's child object
constexpr float kHeadGap = 0.02f;           // between the neck's end and the head

using bone_table::Ctx;
using bone_table::tidy;
using bone_table::vec;

// Accepts a range only if it is in order and contains 0, because the pose itself is the joint's
// zero: [-30, 45] passes, while [10, 45] fails since the doll would start outside its own limits.
Json limitsOf(const Ctx& c, const Json& row, const char* key, const std::string& w) {
    auto it = row.find(key);
    if (it == row.end()) c.fail(w + "." + key, "missing: [min, max] in degrees");
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        (*it)[0].get<double>() > (*it)[1].get<double>() || (*it)[0].get<double>() > 0 ||
        (*it)[1].get<double>() < 0) {
        c.fail(w + "." + key, "expected [min, max] in degrees around the pose's own angle (0)");
    }
    return *it;
}

double positive(const Ctx& c, const Json& row, const char* key, const std::string& w) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_number() || !(it->get<double>() > 0)) {
        c.fail(w + "." + key, "expected a number above 0");
    }
    return it->get<double>();
}

// Makes a name fit for sprite and template names: ASCII capitals become small, spaces become
// underscores and other characters are dropped, so "Upper Arm-L" gives "upper_arml". Different
// names can therefore end in the same slug.
std::string slug(const std::string& name) {
    std::string s;
    for (char ch : name) {
        if (ch == ' ') {
            s += '_';
        } else if (ch >= 'A' && ch <= 'Z') {
            s += static_cast<char>(ch - 'A' + 'a');
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_') {
            s += ch;
        }
    }
    return s;
}

// One checked row of the table. `circle` decides which sizes are filled: radius for a round bone,
// length and width otherwise, with the unused ones left at 0. The root has an empty parent, no
// limits and a maxForce of 0.
struct Bone {
    std::string name, parent;
    bool atStart = false;  // hangs on its parent's joint end instead of its far end
    bool circle = false;
    double length = 0, width = 0, radius = 0, mass = 0, maxForce = 0;
    int order = 0;
    Json normal, jump, children;
};

// A key outside this set is an error in readBones, so a misspelt optional key such as "order"
// can't silently fall back to its default.
const std::set<std::string>& boneKeys() {
    static const std::set<std::string> k = {"bone",   "parent", "at",    "length",
                                            "width",  "circle", "mass",  "maxForce",
                                            "normal", "jump",   "order", "children"};
    return k;
}

// Reads the rows in table order and accepts a parent only if its row came earlier. The layout in
// build depends on that: one forward pass finds each parent already placed.
std::vector<Bone> readBones(const Ctx& c, const Json& table) {
    auto it = table.find("bones");
    if (it == table.end() || !it->is_array() || it->empty()) {
        c.fail("bones", "expected a list of bones, the torso first");
    }
    std::vector<Bone> bones;
    std::set<std::string> names;
    for (size_t i = 0; i < it->size(); ++i) {
        const Json& r = (*it)[i];
        const std::string w = "bones[" + std::to_string(i) + "]";
        if (!r.is_object()) c.fail(w, "expected a bone object");
        for (auto& [k, v] : r.items()) {
            if (!boneKeys().count(k)) c.fail(w + "." + k, "unknown key");
        }
        Bone b;
        if (!r.contains("bone") || !r["bone"].is_string() || r["bone"].get<std::string>().empty())
            c.fail(w + ".bone", "expected the bone's name");
        b.name = r["bone"].get<std::string>();
        if (!names.insert(b.name).second) c.fail(w + ".bone", "a second bone \"" + b.name + "\"");
        if (i == 0) {
            if (r.contains("parent"))
                c.fail(w + ".parent", "the first bone is the torso, the root");
        } else {
            // The bone's own name is already in `names` at this point, so a bone that names itself
            // as parent needs the separate comparison.
            if (!r.contains("parent") || !r["parent"].is_string() ||
                !names.count(r["parent"].get<std::string>()) ||
                r["parent"].get<std::string>() == b.name) {
                c.fail(w + ".parent", "expected the name of a bone above this one");
            }
            b.parent = r["parent"].get<std::string>();
            b.normal = limitsOf(c, r, "normal", w);
            b.jump = limitsOf(c, r, "jump", w);
            b.maxForce = positive(c, r, "maxForce", w);
        }
        if (r.contains("at")) {
            if (r["at"] != "start" && r["at"] != "end") c.fail(w + ".at", "expected start or end");
            b.atStart = r["at"] == "start";
        }
        // The mere presence of "circle" makes the bone round; its value is then the radius, and
        // length and width are not read.
        b.circle = r.contains("circle");
        if (b.circle) {
            b.radius = positive(c, r, "circle", w);
        } else {
            b.length = positive(c, r, "length", w);
            b.width = positive(c, r, "width", w);
        }
        b.mass = positive(c, r, "mass", w);
        b.order = r.value("order", 0);
        b.children = r.value("children", Json::array());
        bones.push_back(b);
    }
    return bones;
}

// The sprite of a limb's bone: a shaft with a double knuckle at each end; for the head, a
// skull with two eye holes.
Json boneSprite(const Bone& b, const Json& colour, const Json& outline) {
    // The eyes mirror each other about the centre, 0.34 of the radius to either side. With radius
    // 0.5 the box is 1 by 1, the skull's radius is 0.39 and the eyes sit at x 0.33 and 0.67.
    if (b.circle) {
        const double d = 2 * b.radius, r = b.radius;
        return {{"size", Json::array({tidy(d), tidy(d)})},
                {"shapes", Json::array({{{"type", "circle"},
                                         {"center", Json::array({tidy(r), tidy(r)})},
                                         {"radius", tidy(r * 0.78)},
                                         {"color", colour},
                                         {"outline", {{"width", 0.035}, {"color", outline}}}},
                                        {{"type", "circle"},
                                         {"center", Json::array({tidy(r * 0.66), tidy(r * 1.08)})},
                                         {"radius", tidy(r * 0.2)},
                                         {"color", outline}},
                                        {{"type", "circle"},
                                         {"center", Json::array({tidy(r * 1.34), tidy(r * 1.08)})},
                                         {"radius", tidy(r * 0.2)},
                                         {"color", outline}}})}};
    }
    // The box is longer than the bone by one width, half of it past each joint. For length 1 and
    // width 0.4 it is 0.4 by 1.4, and the knuckles at y 0.2 and 1.2 lie exactly one bone length
    // apart.
    const double w = b.width, h = b.length + b.width;
    // `side` is smaller than `knob`, so the two circles of a knuckle overlap. Before the outline
    // they reach 0.41 of the width from the middle, which keeps them inside the box's half width
    // of 0.5.
    const double knob = w * 0.24, side = w * 0.17;
    Json shapes = Json::array({{{"type", "rect"},
                                {"center", Json::array({tidy(w / 2), tidy(h / 2)})},
                                {"size", Json::array({tidy(w * 0.3), tidy(b.length)})},
                                {"color", colour},
                                {"outline", {{"width", 0.03}, {"color", outline}}}}});
    for (double y : {w / 2, h - w / 2}) {
        for (double dx : {-side, side}) {
            shapes.push_back({{"type", "circle"},
                              {"center", Json::array({tidy(w / 2 + dx), tidy(y)})},
                              {"radius", tidy(knob)},
                              {"color", colour},
                              {"outline", {{"width", 0.03}, {"color", outline}}}});
        }
    }
    return {{"size", Json::array({tidy(w), tidy(h)})}, {"shapes", shapes}};
}

// Renames the duel builder's sprite names to the launch doll's, everywhere in `j`.
void renameSprites(Json& j) {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (k == "sprite" && v.is_string()) {
                std::string s = v.get<std::string>();
                // Searching backwards from position 0 can only match at the very start, so this is
                // a prefix test: "fighter_bone_head" becomes "launch_bone_head", and a sprite with
                // another prefix keeps its name.
                if (s.rfind(kDuelSpritePrefix, 0) == 0) {
                    v = std::string(kSpritePrefix) +
                        s.substr(std::string(kDuelSpritePrefix).size());
                }
            } else {
                renameSprites(v);
            }
        }
    } else if (j.is_array()) {
        for (auto& v : j) renameSprites(v);
    }
}

// Drops the duel's own components from a part the duel builder made.
void dropDuelComponents(Json& obj) {
    // The components to keep are copied to a new list in their old order, which avoids erasing
    // from the array while walking it.
    Json kept = Json::array();
    for (auto& comp : obj["components"]) {
        if (comp.value("type", "") != "skinad") kept.push_back(comp);
    }
    obj["components"] = kept;
}

// The second letter tells the two shapes in use apart: "circle" gets 40 segments and "capsule" 24.
// A further shape name would be sorted by that letter too, so check this test before adding one.
Json shapeSprite(const char* type, double w, double h) {
    return {{"size", Json::array({tidy(w), tidy(h)})},
            {"shapes", Json::array({{{"type", type}, {"segments", type[1] == 'i' ? 40 : 24}}})}};
}

Vec2 readVec(const Json& j) {
    return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

// Settles the bones, colours and defaults before the first pose, as the poses share them. Output
// is handed back only after the last pose has passed; an error in one pose gives no partial
// result.
LaunchRagdollBuilder::Output LaunchRagdollBuilder::build(const Json& table,
                                                         const std::string& file) {
    const Ctx c{file};
    if (!table.is_object()) c.fail("$", "expected the bone table object");
    for (auto& [k, v] : table.items()) {
        if (k != "defaults" && k != "colours" && k != "bones" && k != "poses") {
            c.fail(k, "unknown key");
        }
    }
    const std::vector<Bone> bones = readBones(c, table);
    std::map<std::string, size_t> index;
    // The row number found here also indexes from, to, dir and the parts that come back from the
    // duel builder.
    for (size_t i = 0; i < bones.size(); ++i) index[bones[i].name] = i;

    const Json colours = table.value("colours", Json::object());
    for (const char* k : {"body", "hidden", "overlay", "bone", "boneOutline"}) {
        if (!colours.contains(k)) c.fail(std::string("colours.") + k, "missing");
    }
    Json defaults = table.value("defaults", Json::object());
    // The duel builder is given layer 0, and each part's layer is replaced with kLayerPlayer
    // further down. A layer set in the table would have no effect on the parts, so it is refused
    // instead of ignored.
    if (defaults.contains("layer")) c.fail("defaults.layer", "the doll is always on \"Player\"");
    defaults["layer"] = 0;

    auto poses = table.find("poses");
    if (poses == table.end() || !poses->is_array() || poses->empty()) {
        c.fail("poses", "expected a list of poses");
    }

    Output out;
    std::map<std::string, Json> sprites;
    std::vector<std::string> spriteOrder;
    // The first pose to bring a sprite stores it, and later poses must bring equal content,
    // because all of them refer to it by the same name. `spriteOrder` remembers the order of
    // arrival, which the map, sorted by name, would lose.
    auto addSprite = [&](const std::string& name, const Json& s, const std::string& where) {
        auto [it, fresh] = sprites.emplace(name, s);
        if (fresh) {
            spriteOrder.push_back(name);
        } else if (it->second != s) {
            c.fail(where, "sprite \"" + name + "\" differs between poses");
        }
    };

    std::set<std::string> poseNames;
    for (size_t p = 0; p < poses->size(); ++p) {
        const Json& pose = (*poses)[p];
        const std::string pw = "poses[" + std::to_string(p) + "]";
        if (!pose.is_object() || !pose.contains("name") || !pose["name"].is_string()) {
            c.fail(pw + ".name", "expected the pose's name");
        }
        for (auto& [k, v] : pose.items()) {
            if (k != "name" && k != "about" && k != "angles") c.fail(pw + "." + k, "unknown key");
        }
        const std::string name = pose["name"].get<std::string>();
        // Slugs are compared, not the names as written: "Fly Up" and "fly_up" would both become
        // the template launch_pose_fly_up.
        if (!poseNames.insert(slug(name)).second) c.fail(pw + ".name", "a second pose " + name);
        const Json angles = pose.value("angles", Json::object());
        if (!angles.is_object()) c.fail(pw + ".angles", "expected bone: degrees");
        for (auto& [k, v] : angles.items()) {
            if (!index.count(k)) c.fail(pw + ".angles." + k, "no such bone");
            if (!v.is_number()) c.fail(pw + ".angles." + k, "expected degrees");
        }

        // Lay the bones out: each starts where it hangs on its parent and points its way.
        std::vector<Vec2> from(bones.size()), to(bones.size());
        std::vector<float> dir(bones.size());
        Json rows = Json::array();
        for (size_t i = 0; i < bones.size(); ++i) {
            const Bone& b = bones[i];
            // The root stands in as its own parent here, but the value is not used for it. For
            // other bones the lookup can't miss, since readBones has checked the parent's name.
            const size_t par = b.parent.empty() ? i : index[b.parent];
            // Angles are directions in the doll's plane, not turns relative to the parent: 0
            // points along +x and 90 along +y. A bone the pose leaves out follows its parent, so
            // with an upper arm at 0 an unlisted forearm also points along +x. An unlisted root
            // points up.
            dir[i] = angles.contains(b.name) ? angles[b.name].get<float>()
                     : b.parent.empty()      ? 90.0f
                                             : dir[par];
            const Vec2 start = b.parent.empty() ? Vec2{} : (b.atStart ? from[par] : to[par]);
            const float a = dir[i] * engine::kDeg2Rad;
            const Vec2 u{std::cos(a), std::sin(a)};
            from[i] = start;
            Json row = {{"bone", b.name},
                        {"mass", b.mass},
                        {"order", b.order},
                        {"tag", "Untagged"},
                        {"outline", "outline"}};
            if (b.circle) {
                // The joint stays at the neck's end while the circle moves out by its radius and
                // the gap. From (0, 1) at 90 degrees with radius 0.25 the centre is (0, 1.27),
                // leaving 0.02 free below the circle. A bone hung on its "end" would start from
                // that centre.
                const Vec2 centre = start + u * static_cast<float>(b.radius + kHeadGap);
                to[i] = centre;
                row["circle"] = b.radius;
                row["at"] = vec(centre);
                row["joint"] = vec(start);
            } else {
                to[i] = start + u * static_cast<float>(b.length);
                row["from"] = vec(from[i]);
                row["to"] = vec(to[i]);
                row["width"] = b.width;
            }
            // Only the standing limits go to the duel builder. The flying ones are stored on the
            // part's CollisionControl below, next to a second copy of the standing ones.
            if (!b.parent.empty()) {
                row["parent"] = b.parent;
                row["limits"] = b.normal;
            }
            if (!b.children.empty()) row["children"] = b.children;
            rows.push_back(row);
        }
        const RagdollBuilder::Output built =
            RagdollBuilder::build({{"defaults", defaults}, {"bones", rows}}, file, "");
        Json parts = built.templ["object"]["children"];
        renameSprites(parts);

        // The torso becomes the template's root; the other parts hang under it in its frame.
        Json root = parts[0];
        dropDuelComponents(root);
        // Must be read before the position is erased below, as the limbs' offsets are measured
        // from it.
        const Vec2 rootAt = readVec(root["position"]);
        // The duel builder turns a part so its local -y runs along the bone; the torso's box is
        // symmetric, so its frame is turned half a turn to make local +y the doll's up: a doll
        // standing upright reads 0 degrees, as the flip count expects.
        const float rootRot = static_cast<float>(tidy(root.value("rotation", 0.0f) - 180.0f));
        root.erase("position");
        // A duel rotation of 180 becomes 0 and the key is left out; 170 becomes -10 and is
        // written.
        if (rootRot != 0) {
            root["rotation"] = rootRot;
        } else {
            root.erase("rotation");
        }
        root["layer"] = launch_names::kLayerPlayer;
        for (auto& comp : root["components"]) {
            if (comp["type"] == "SpriteRenderer") comp["color"] = colours["body"];
        }
        // Children the root already has stay first in the list, and the limbs are added after
        // them.
        Json children = root.value("children", Json::array());
        Json limbs = Json::array();
        const float ra = -rootRot * engine::kDeg2Rad;
        for (size_t i = 1; i < parts.size(); ++i) {
            Json part = parts[i];
            const Bone& b = bones[i];
            dropDuelComponents(part);
            // Turning the offset by the negative root angle expresses it in the torso's frame.
            // With the torso at 90 degrees, a limb at offset (0, 1) gets position (1, 0): one unit
            // along the torso's own x axis, which points up in the doll's plane.
            const Vec2 d = readVec(part["position"]) - rootAt;
            part["position"] = vec(
                {d.x * std::cos(ra) - d.y * std::sin(ra), d.x * std::sin(ra) + d.y * std::cos(ra)});
            // The limb inherits the torso's rotation as its child, so that share is taken off: a
            // part at 200 under a torso at 20 keeps 180. The result is not wrapped to one turn.
            const double rot = tidy(part.value("rotation", 0.0) - rootRot);
            if (rot != 0) {
                part["rotation"] = rot;
            } else {
                part.erase("rotation");
            }
            part["layer"] = launch_names::kLayerPlayer;
            std::string sprite;
            for (auto& comp : part["components"]) {
                if (comp["type"] == "SpriteRenderer") {
                    comp["color"] = colours["body"];
                    // Kept so the overlay can draw the same shape over the part in its own colour.
                    // The name already has the launch prefix, because renameSprites ran before
                    // this loop.
                    sprite = comp["sprite"].get<std::string>();
                }
            }
            const std::string boneName = std::string(kSpritePrefix) + slug(b.name) + "_bone";
            // The two sprite paths consist of the part's name and the child's name, so they must
            // match the children pushed below; both places use kOverlay and kBone for that reason.
            part["components"].push_back({{"type", "CollisionControl"},
                                          {"SETUP", "."},
                                          {"maxForce", b.maxForce},
                                          {"sprStatus", b.name + "/" + kOverlay},
                                          {"sprHit", b.name + "/" + kBone},
                                          {"angleNormal", b.normal},
                                          {"angleOnJump", b.jump}});
            Json kids = part.value("children", Json::array());
            // Doubling the order gives each part two neighbouring slots: order 3 puts the overlay
            // at 6 and the bone at 7, and order 4 starts at 8. A part's bone thus sorts above its
            // own overlay and below the next order's.
            kids.push_back({{"name", kOverlay},
                            {"components", Json::array({{{"type", "SpriteRenderer"},
                                                         {"sprite", sprite},
                                                         {"color", colours["overlay"]},
                                                         {"sortingLayer", "Effects"},
                                                         {"sortingOrder", 2 * b.order}}})}});
            // The renderer starts disabled, so the bone stays hidden until something enables it.
            kids.push_back({{"name", kBone},
                            {"components", Json::array({{{"type", "SpriteRenderer"},
                                                         {"enabled", false},
                                                         {"sprite", boneName},
                                                         {"sortingLayer", "Effects"},
                                                         {"sortingOrder", 2 * b.order + 1}}})}});
            part["children"] = kids;
            addSprite(boneName, boneSprite(b, colours["bone"], colours["boneOutline"]), pw);
            // These names become PlayerMovement's rg2dchils. The torso is not among them, as the
            // loop starts at 1, and it gets no CollisionControl either.
            limbs.push_back(b.name);
            children.push_back(part);
        }
        root["children"] = children;
        root["components"].push_back(
            {{"type", "FileSetup"},
             {"colorNormal", Json::array({colours["body"], colours["hidden"]})}});
        root["components"].push_back(
            {{"type", "PlayerMovement"}, {"rg2d", "."}, {"rg2dchils", limbs}});

        // The parts' own sprites come from the table's sizes, not from the laid-out points,
        // so every pose shares them exactly.
        const double t = defaults.value("outlineWidth", 0.05);
        // Unlike the limb loop this one includes the torso, which needs a body sprite and an
        // outline but has no bone sprite.
        for (const Bone& b : bones) {
            const std::string sname = std::string(kSpritePrefix) + slug(b.name);
            if (b.circle) {
                addSprite(sname, shapeSprite("circle", 2 * b.radius, 2 * b.radius), pw);
                addSprite(sname + "_outline",
                          shapeSprite("circle", 2 * (b.radius + t), 2 * (b.radius + t)), pw);
            } else {
                addSprite(sname, shapeSprite("capsule", b.width, b.length + b.width), pw);
                addSprite(sname + "_outline",
                          shapeSprite("capsule", b.width + 2 * t, b.length + b.width + 2 * t), pw);
            }
        }
        Pose out1;
        out1.templateName = "launch_pose_" + slug(name);
        out1.about = pose.value("about", std::string());
        out1.templ = {{"template", out1.templateName}, {"object", root}};
        out.poses.push_back(std::move(out1));
    }
    // Sprites leave in the order they were first added, so the same table gives the same list each
    // time.
    for (const std::string& n : spriteOrder) out.sprites.emplace_back(n, sprites[n]);
    return out;
}

}  // namespace game
