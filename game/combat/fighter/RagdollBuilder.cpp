/*
 * Turns a JSON bone table into a fighter template and the list of sprites it uses. build checks
 * the table, then makes one pass over the rows, and each row becomes an object with a body,
 * colliders, a hinge to its parent and an outline child. The parts end up as siblings under one
 * root, held together by hinges and not by nesting, so their positions all share the fighter's
 * frame. Row order matters, because a parent is looked up among the rows already read. Any problem
 * is reported through Ctx::fail with the path of the offending key.
 */
#include "game/combat/fighter/RagdollBuilder.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/core/Math.h"
#include "game/DuelLayers.h"
#include "game/combat/CombatNames.h"
#include "game/combat/fighter/BoneTableOutput.h"

namespace game {
namespace {

using engine::Json;
using engine::Vec2;

using bone_table::Ctx;
using bone_table::tidy;
using bone_table::vec;

Vec2 readPoint(const Ctx& c, const Json& j, const std::string& where) {
    // The code after a check uses the value without testing it again, so it relies on fail not
    // returning.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        c.fail(where, "expected a point [x, y]");
    }
    return {j[0].get<float>(), j[1].get<float>()};
}

double readPositive(const Ctx& c, const Json& j, const std::string& where) {
    // Written as a negated "above 0" so that a NaN is refused too. A missing key passed in as null
    // fails the number test.
    if (!j.is_number() || !(j.get<double>() > 0)) c.fail(where, "expected a number above 0");
    return j.get<double>();
}

// Makes a sprite-name part from a bone name: "Bras 1" gives "bras_1". Characters outside letters,
// digits, spaces and underscores are dropped.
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

// A sprite of one shape in white (the renderer tints it with the body colour).
Json capsuleSprite(double w, double h) {
    return {{"size", Json::array({tidy(w), tidy(h)})},
            {"shapes", Json::array({{{"type", "capsule"}, {"segments", 24}}})}};
}

Json circleSprite(double r) {
    return {{"size", Json::array({tidy(2 * r), tidy(2 * r)})},
            {"shapes", Json::array({{{"type", "circle"}, {"segments", 40}}})}};
}

// Values for whatever the table leaves out. A row's own layer, drag, angularDrag or friction
// overrides them, while the sorting layer and outline width apply to the whole fighter.
struct Defaults {
    int layer = DuelLayers::BlueBody;
    double linearDrag = 0;
    double angularDrag = 0.05;
    double friction = 0.4;
    std::string sortingLayer = "Default";
    double outlineWidth = 0.05;
};

// The closed list of keys a row may hold, so a misspelt key fails instead of being ignored. A key
// newly read in build has to be added here as well, or tables using it are refused.
const std::set<std::string>& boneKeys() {
    static const std::set<std::string> keys = {
        "bone", "parent",      "from",     "to",           "width",      "foot",     "circle",
        "at",   "joint",       "limits",   "mass",         "tag",        "layer",    "order",
        "drag", "angularDrag", "friction", "gravityScale", "components", "children", "outline"};
    return keys;
}

// The geometry of one row. `centre` and `joint` are in the fighter's frame; `length` stays 0 for a
// circle and `radius` stays 0 for a limb.
struct Bone {
    std::string name, parent;
    bool circle = false;
    Vec2 centre, joint;
    float angle = 0;  // degrees: local -y points from `from` to `to`
    double width = 0, length = 0, radius = 0;
};

// A point of the fighter's frame in a part's own frame.
Vec2 toLocal(const Bone& b, Vec2 p) {
    // Rotating by the opposite angle undoes the part's own rotation. For a limb from (0, 0) to (2,
    // 0) the angle is 90 and the centre (1, 0), so the joint at (0, 0) becomes (0, 1), the top end
    // of the upright box.
    const float a = -b.angle * engine::kDeg2Rad;
    const Vec2 d = p - b.centre;
    return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

Defaults readDefaults(const Ctx& c, const Json& table) {
    Defaults d;
    auto it = table.find("defaults");
    if (it == table.end()) return d;
    if (!it->is_object()) c.fail("defaults", "expected an object");
    for (auto& [k, v] : it->items()) {
        const std::string w = "defaults." + k;
        if (k == "layer") {
            if (!v.is_number_integer()) c.fail(w, "expected a layer number");
            d.layer = v.get<int>();
        } else if (k == "linearDrag" || k == "angularDrag" || k == "friction" ||
                   k == "outlineWidth") {
            // Zero is accepted here, unlike in readPositive: no drag, no friction and an outline
            // of no extra width are all usable.
            if (!v.is_number() || v.get<double>() < 0) c.fail(w, "expected a number of 0 or more");
            (k == "linearDrag"    ? d.linearDrag
             : k == "angularDrag" ? d.angularDrag
             : k == "friction"    ? d.friction
                                  : d.outlineWidth) = v.get<double>();
        } else if (k == "sortingLayer") {
            if (!v.is_string()) c.fail(w, "expected a sorting layer name");
            d.sortingLayer = v.get<std::string>();
        } else {
            c.fail(w, "unknown key");
        }
    }
    return d;
}

}  // namespace

RagdollBuilder::Output RagdollBuilder::build(const Json& table, const std::string& file,
                                             const std::string& templateName) {
    const Ctx c{file};
    if (!table.is_object()) c.fail("$", "expected the bone table object");
    for (auto& [k, v] : table.items()) {
        if (k != "defaults" && k != "root" && k != "bones") c.fail(k, "unknown key");
    }
    const Defaults d = readDefaults(c, table);
    if (!table.contains("bones") || !table["bones"].is_array() || table["bones"].empty()) {
        c.fail("bones", "expected a list of bones");
    }
    const Json& rows = table["bones"];

    Output out;
    // Holds only finished rows, since a bone is added at the end of its turn. A bone therefore
    // cannot name itself as parent.
    std::map<std::string, Bone> bones;
    std::set<std::string> spriteNames;
    Json children = Json::array();
    int roots = 0;

    // Keeps the first sprite given for a name and ignores later ones, so out.sprites holds each
    // name once, in table order.
    auto addSprite = [&](const std::string& name, Json sprite) {
        if (spriteNames.insert(name).second) out.sprites.emplace_back(name, std::move(sprite));
    };

    for (size_t i = 0; i < rows.size(); ++i) {
        const Json& r = rows[i];
        const std::string w = "bones[" + std::to_string(i) + "]";
        if (!r.is_object()) c.fail(w, "expected a bone object");
        for (auto& [k, v] : r.items()) {
            if (!boneKeys().count(k)) c.fail(w + "." + k, "unknown key");
        }
        Bone b;
        // Empty names are refused, which lets an empty `parent` mean "root" in the rest of the
        // loop: a row that writes "parent": "" finds no such bone and fails.
        if (!r.contains("bone") || !r["bone"].is_string() || r["bone"].get<std::string>().empty()) {
            c.fail(w + ".bone", "expected the bone's name");
        }
        b.name = r["bone"].get<std::string>();
        if (bones.count(b.name)) c.fail(w + ".bone", "a second bone named \"" + b.name + "\"");
        if (r.contains("parent")) {
            if (!r["parent"].is_string()) c.fail(w + ".parent", "expected a bone name");
            b.parent = r["parent"].get<std::string>();
            // Parents come first, so the table reads from the torso outwards and has no loops.
            if (!bones.count(b.parent)) {
                c.fail(w + ".parent", "no bone \"" + b.parent + "\" above this one in the table");
            }
        } else {
            ++roots;
        }

        b.circle = r.contains("circle");
        if (b.circle) {
            if (r.contains("from") || r.contains("to") || r.contains("width")) {
                c.fail(w, "a circle bone takes \"circle\" and \"at\", not from/to/width");
            }
            b.radius = readPositive(c, r["circle"], w + ".circle");
            if (!r.contains("at")) c.fail(w + ".at", "missing: where the circle's centre is");
            b.centre = readPoint(c, r["at"], w + ".at");
            b.width = 2 * b.radius;
        } else {
            if (!r.contains("from") || !r.contains("to") || !r.contains("width")) {
                c.fail(w, "a limb needs \"from\", \"to\" and \"width\" (or \"circle\" and \"at\")");
            }
            const Vec2 from = readPoint(c, r["from"], w + ".from");
            const Vec2 to = readPoint(c, r["to"], w + ".to");
            b.width = readPositive(c, r["width"], w + ".width");
            b.length = (to - from).length();
            // Without a minimum length the direction from `from` to `to`, and so the angle, would
            // mean nothing.
            if (!(b.length > 1e-3)) c.fail(w + ".to", "a limb needs some length");
            b.centre = (from + to) * 0.5f;
            const Vec2 dir = to - from;
            // A limb at rest hangs along local -y, which atan2 measures as -90, so 90 is added.
            // From (0, 2) to (0, 0) gives -90 + 90 = 0, no rotation.
            b.angle = std::atan2(dir.y, dir.x) * engine::kRad2Deg + 90.0f;
            // A limb turns at its `from` end unless the row gives its own `joint`. A circle has no
            // such end, so with a parent it must state one.
            b.joint = from;
        }
        if (r.contains("joint")) {
            b.joint = readPoint(c, r["joint"], w + ".joint");
        } else if (b.circle && !b.parent.empty()) {
            c.fail(w + ".joint", "missing: where a circle bone turns on its parent");
        }

        // Mass has no default: a row without it passes null to readPositive and fails.
        const double mass = readPositive(c, r.value("mass", Json()), w + ".mass");
        const std::string tag = r.value("tag", std::string(CombatNames::kTagLimb));
        const int layer = r.value("layer", d.layer);
        const int order = r.value("order", 0);
        const double friction = r.value("friction", d.friction);

        Json obj = {{"name", b.name}, {"tag", tag}, {"layer", layer}, {"position", vec(b.centre)}};
        if (tidy(b.angle) != 0) obj["rotation"] = tidy(b.angle);
        Json comps = Json::array();
        Json body = {{"type", "Rigidbody2D"},
                     {"mass", tidy(mass)},
                     {"linearDrag", tidy(r.value("drag", d.linearDrag))},
                     {"angularDrag", tidy(r.value("angularDrag", d.angularDrag))}};
        if (r.contains("gravityScale")) body["gravityScale"] = r["gravityScale"];
        comps.push_back(body);
        // Shared by the box and the sole, so a foot grips the same on both colliders.
        const Json material = {{"friction", tidy(friction)}, {"bounciness", 0}};
        if (b.circle) {
            comps.push_back(
                {{"type", "CircleCollider2D"}, {"radius", tidy(b.radius)}, {"material", material}});
        } else {
            // The box covers only the stretch between the two ends; the sprite below is longer by
            // one width, so its round caps reach past the box by half a width at each end.
            comps.push_back({{"type", "BoxCollider2D"},
                             {"size", Json::array({tidy(b.width), tidy(b.length)})},
                             {"material", material}});
            if (r.value("foot", false)) {
                // The sole: a round end the size of the limb's cap, so the foot rolls on the
                // ground instead of catching on a box corner.
                comps.push_back({{"type", "CircleCollider2D"},
                                 {"offset", vec({0, static_cast<float>(-b.length / 2)})},
                                 {"radius", tidy(b.width / 2)},
                                 {"material", material}});
            }
        }
        // Limits are optional, and a hinge without them gets no limit keys. Equal ends pass the
        // check; reversed ends and limits on the root do not.
        if (r.contains("limits")) {
            const Json& l = r["limits"];
            if (!l.is_array() || l.size() != 2 || !l[0].is_number() || !l[1].is_number() ||
                l[0].get<double>() > l[1].get<double>()) {
                c.fail(w + ".limits", "expected [min, max] in degrees, min first");
            }
            if (b.parent.empty()) c.fail(w + ".limits", "a bone without a parent has no joint");
        }
        if (!b.parent.empty()) {
            // The parent is named as the connected body, and the anchor is the joint seen from
            // this part's own frame, hence toLocal.
            Json hinge = {{"type", "HingeJoint2D"},
                          {"connectedBody", b.parent},
                          {"anchor", vec(toLocal(b, b.joint))}};
            if (r.contains("limits")) {
                const Json& l = r["limits"];
                hinge["useLimits"] = true;
                hinge["limits"] = {{"min", tidy(l[0].get<double>())},
                                   {"max", tidy(l[1].get<double>())}};
            }
            comps.push_back(hinge);
        }
        const std::string sprite = "fighter_bone_" + slug(b.name);
        const double t = d.outlineWidth;
        if (b.circle) {
            addSprite(sprite, circleSprite(b.radius));
            addSprite(sprite + "_outline", circleSprite(b.radius + t));
        } else {
            addSprite(sprite, capsuleSprite(b.width, b.length + b.width));
            // The outline grows by the outline width on every side, so each dimension gains twice
            // that. A limb 0.4 wide and 1 long has a 0.4 by 1.4 sprite and, with the default 0.05,
            // a 0.5 by 1.5 outline.
            addSprite(sprite + "_outline",
                      capsuleSprite(b.width + 2 * t, b.length + b.width + 2 * t));
        }
        // Doubling the order leaves a slot under each part for its outline. Order 3 draws the part
        // at 7 and its outline at 6, while order 4 uses 9 and 8, so a higher part's outline still
        // covers a lower part.
        comps.push_back({{"type", "SpriteRenderer"},
                         {"sprite", sprite},
                         {"sortingLayer", d.sortingLayer},
                         {"sortingOrder", 2 * order + 1}});
        comps.push_back({{"type", "skinad"}});
        if (r.contains("components")) {
            if (!r["components"].is_array()) c.fail(w + ".components", "expected a list");
            // Extra components are copied as written, after the generated ones; their contents are
            // not checked here.
            for (auto& extra : r["components"]) comps.push_back(extra);
        }
        obj["components"] = comps;

        Json kids = Json::array();
        // Three cases: no key gives an outline named "Articulation", a string names it, and false
        // leaves it out. Anything else, including true, fails.
        const Json outline = r.value("outline", Json("Articulation"));
        if (outline.is_string()) {
            // The outline is a black copy a little larger, just behind the part; the arena
            // set-up recolours or removes it from the menu's outline choice.
            kids.push_back({{"name", outline.get<std::string>()},
                            {"components", Json::array({{{"type", "SpriteRenderer"},
                                                         {"sprite", sprite + "_outline"},
                                                         {"color", Json::array({0, 0, 0, 1})},
                                                         {"sortingLayer", d.sortingLayer},
                                                         {"sortingOrder", 2 * order}},
                                                        {{"type", "Articulation"}}})}});
        } else if (!(outline.is_boolean() && !outline.get<bool>())) {
            c.fail(w + ".outline", "expected the outline object's name, or false for none");
        }
        if (r.contains("children")) {
            if (!r["children"].is_array()) c.fail(w + ".children", "expected a list");
            for (auto& extra : r["children"]) kids.push_back(extra);
        }
        if (!kids.empty()) obj["children"] = kids;
        children.push_back(obj);
        bones[b.name] = b;
    }
    // The first row can have no parent, as nothing stands above it, so in practice this catches a
    // second root, which no hinge would tie to the rest.
    if (roots != 1)
        c.fail("bones",
               "expected exactly one bone without a parent, found " + std::to_string(roots));

    // The default name, which the table's "root" object may replace along with the components, tag
    // and layer.
    Json root = {{"name", CombatNames::kBlueRoot}};
    if (auto it = table.find("root"); it != table.end()) {
        if (!it->is_object()) c.fail("root", "expected the root object");
        for (auto& [k, v] : it->items()) {
            if (k == "children") {
                if (!v.is_array()) c.fail("root.children", "expected a list");
                // Extra root children go into the same list as the bones and so come after them.
                for (auto& extra : v) children.push_back(extra);
            } else if (k == "name" || k == "components" || k == "tag" || k == "layer") {
                root[k] = v;
            } else {
                c.fail("root." + k, "unknown key");
            }
        }
    }
    // Set last, once the list holds both the bones and the extras from the table.
    root["children"] = children;
    out.templ = {{"template", templateName}, {"object", root}};
    return out;
}

}  // namespace game
