/*
 * Expands the weapon and accessory catalogues into two fighter templates, one per side.
 * loadoutBuilder reads the catalogues and the weapon templates once, then runs the same loop for
 * Blue and for Red. For each weapon, weaponChild turns a catalogue row and its template into a
 * child block that holds only overrides. The weapon templates describe the Blue side, so Red comes
 * from overriding names, layers and flags through SideRules. A row that does not fit its template
 * ends the build with a LoadError that passes out to the builder's caller.
 */
#include "tools/content/LoadoutContent.h"

#include <map>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "tools/content/AccessoryContent.h"
#include "tools/content/JsonWriter.h"

namespace content {

using engine::Json;

namespace {

constexpr const char* kSource = "data/weapons.json and data/accessories.json";

// The Blue fighter's bodies that the Red fighter's template renames.
const std::map<std::string, std::string>& redBodies() {
    // Keys are paths under the fighter body and values are bare names. The table serves both
    // redBody, for joint targets, and loadoutBuilder, for the renames themselves, so a Red joint
    // names a body just as it was renamed.
    static const std::map<std::string, std::string> m = {{"Tete", "Tete (3)"},
                                                         {"Corps", "Corps d"},
                                                         {"Corps 2", "Corps 2 d"},
                                                         {"Main/bout", "bout2"}};
    return m;
}

// One object of a weapon template, by its path under the template's first part ("" for that
// part itself).
struct TemplateObject {
    // Names joined with "/", such as "a/b" for b inside a.
    std::string path;
    // Points into the Json given to walk, which must outlive the list and stay unchanged.
    const Json* node;
};

// Adds each object before its children, so out[0] is the first part. That part's own name never
// enters a path, hence the bare name one level down.
void walk(const Json& node, const std::string& path, std::vector<TemplateObject>& out) {
    out.push_back({path, &node});
    if (auto c = node.find("children"); c != node.end() && c->is_array()) {
        for (const Json& child : *c) {
            // A child without a name is skipped with everything below it, since no path could
            // address it.
            if (!child.is_object() || !child.contains("name")) continue;
            const std::string name = child["name"].get<std::string>();
            walk(child, path.empty() ? name : path + "/" + name, out);
        }
    }
}

// Keeps the order of the template, which matters to weaponChild: it ties the first joint it meets.
std::vector<std::string> componentTypes(const Json& node) {
    std::vector<std::string> out;
    if (auto c = node.find("components"); c != node.end() && c->is_array()) {
        for (const Json& comp : *c) {
            if (comp.is_object() && comp.contains("type") && comp["type"].is_string())
                out.push_back(comp["type"].get<std::string>());
        }
    }
    return out;
}

bool has(const std::vector<std::string>& types, const std::string& t) {
    for (auto& x : types) {
        if (x == t) return true;
    }
    return false;
}

// key("", "name") gives "name" and key("a/b", "name") gives "a/b/name", the form of the entries in
// a "set" block.
std::string key(const std::string& path, const std::string& rest) {
    return path.empty() ? rest : path + "/" + rest;
}

const char* const kDoc =
    "// Where other files can rely on a fighter (positions in the fighter's frame: x right, y\n"
    "// up, the origin between the soles; the fighter stands about 3.5 units tall; place it with\n"
    "// its origin on the ground, e.g. [-6, -8] for Blue and [6, -8] for Red):\n"
    "// - the rag-doll is templates/fighter_body.json (fighter_red_body.json on the Red side),\n"
    "//   generated from data/fighter_bones.json; the Red side renames \"Tete\" to \"Tete (3)\",\n"
    "//   \"Corps\" to \"Corps d\", \"Corps 2\" to \"Corps 2 d\" and the controller \"Main/bout\" "
    "to\n"
    "//   \"bout2\".\n"
    "// - \"Main\": the weapon hand the controller drags, resting at (0.38, 1.54); \"Main 2\" the\n"
    "//   other hand at (-0.38, 1.54); \"Tete\" the head (circle r 0.36 centred (0, 3.12));\n"
    "//   \"Corps\" and \"Corps 2\" the torso; \"Cuisse\" / \"Cuisse 2\" the thighs (Jambe) and\n"
    "//   \"Tibia\" / \"Tibia 2\" the shins with the feet.\n"
    "// - Every part has a black outline child \"Articulation\"; \"Protection\" is the shield\n"
    "//   bubble, off until used.\n"
    "// - Layers: bodies BlueBody, weapons BlueWeapon, special attacks BlueSpecial; the Red side\n"
    "//   has RedBody, RedWeapon and RedSpecial from the moment the scene is built.\n"
    "// - Children: the side's weapons, inactive, in the order of the weapon index, each hung by\n"
    "//   its grip on the body data/weapons.json names; then the accessories of\n"
    "//   data/accessories.json, welded over the head and marked with their num. weaponChoose\n"
    "//   shows the chosen ones and removes the others.\n";

}  // namespace

int SideRules::redLayer(int blueLayer) {
    switch (blueLayer) {
        case 8:
            return 11;
        case 9:
            return 12;
        case 18:
            return 19;
        // Other layers come back unchanged, so a caller can tell by comparing whether an override
        // is needed.
        default:
            return blueLayer;
    }
}

std::string SideRules::redBody(const std::string& blueBody) {
    auto it = redBodies().find(blueBody);
    // A body missing from the table has the same name on both sides.
    return it == redBodies().end() ? blueBody : it->second;
}

// Overrides gather in `set` in order of precedence: the row's own set, then joint ties and Red
// part names, then Red layers and flags, and redSet at the end. A later step replaces an earlier
// value under the same key, so moving a step changes which one wins.
Json weaponChild(const game::WeaponEntry& row, const Json& weaponTemplate, bool red,
                 const std::function<std::string(int)>& layerName,
                 const std::string& catalogueFile) {
    // The message gives the position in the file's array, so a row with index 3 is reported as
    // weapons[2].
    const std::string where = catalogueFile + ": weapons[" + std::to_string(row.index - 1) + "]";
    auto fail = [&](const std::string& at, const std::string& what) {
        throw engine::LoadError(where + at + ": " + what);
    };
    auto root = weaponTemplate.find("object");
    if (root == weaponTemplate.end() || !root->is_object())
        fail(".name", "templates/" + row.templateName() + ".json has no \"object\"");
    std::vector<TemplateObject> objects;
    walk(*root, "", objects);
    // A first part with no name reads as "" and is reported here as a mismatch.
    if (root->value("name", "") != row.parts.front().blue)
        fail(".parts[0].blue", "\"" + row.parts.front().blue + "\" is not the first part of " +
                                   row.templateName() + " (\"" + root->value("name", "") + "\")");
    if (!has(componentTypes(*root), row.controller))
        fail(".controller", row.templateName() + "'s first part has no " + row.controller);

    Json set = row.set;
    for (size_t i = 0; i < row.parts.size(); ++i) {
        const game::WeaponPart& part = row.parts[i];
        const std::string at = ".parts[" + std::to_string(i) + "]";
        const TemplateObject* obj = nullptr;
        for (auto& o : objects) {
            // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so "a" stays "a" while
            // "a/b" gives "b".
            const std::string leaf = o.path.substr(o.path.rfind('/') + 1);
            // Part 0 is the template's first part, found by its empty path; the others are found
            // by the last name in their path. The scan runs to the end, so of two objects with one
            // name the later is taken.
            if (i == 0 ? o.path.empty() : (!o.path.empty() && leaf == part.blue)) obj = &o;
        }
        if (!obj) fail(at + ".blue", "no object \"" + part.blue + "\" in " + row.templateName());
        // An empty `on` means the part is not tied to the fighter's body, and then it needs no
        // joint.
        if (!part.on.empty()) {
            std::string joint;
            for (const std::string& t : componentTypes(*obj->node)) {
                if (joint.empty() && (t == "HingeJoint2D" || t == "DistanceJoint2D" ||
                                      t == "WheelJoint2D" || t == "FixedJoint2D"))
                    joint = t;
            }
            if (joint.empty()) fail(at + ".on", "\"" + part.blue + "\" has no joint to tie");
            set[key(obj->path, joint + ".connectedBody")] =
                red ? SideRules::redBody(part.on) : part.on;
        }
        // Part 0 is left out because its Red name goes on the child itself below. Keys keep the
        // Blue path even for a renamed part.
        if (red && i > 0) set[key(obj->path, "name")] = part.red;
    }

    Json child = {{"template", row.templateName()},
                  {"position", Json::array({row.position[0], row.position[1]})}};
    if (red) {
        child["name"] = row.parts.front().red;
        for (const TemplateObject& o : objects) {
            const std::vector<std::string> types = componentTypes(*o.node);
            if (auto l = o.node->find("layer"); l != o.node->end() && l->is_number_integer()) {
                const int to = SideRules::redLayer(l->get<int>());
                // Only a layer that changes is written: 9 becomes 12 and gets an override, while 0
                // maps to itself and stays as the template has it.
                if (to != l->get<int>()) {
                    // The first part's layer is a field of the child, like its name; deeper
                    // objects are reached by path.
                    if (o.path.empty()) {
                        child["layer"] = layerName(to);
                    } else {
                        set[key(o.path, "layer")] = layerName(to);
                    }
                }
            }
            // Both flags are written, since the template's values are those of the Blue side.
            if (has(types, "CollisionWeapon")) {
                set[key(o.path, "CollisionWeapon.BlueObject")] = false;
                set[key(o.path, "CollisionWeapon.RedObject")] = true;
            }
        }
        // Needs no path: the check above has established that the controller sits on the first
        // part.
        set[row.controller + ".PlayerOneOrTwo"] = true;
        // Comes last so that a row can replace a Red value derived above. The first part's name
        // and layer are stored outside `set`, so those two are not replaced here.
        for (auto& [k, v] : row.redSet.items()) set[k] = v;
    }
    child["set"] = set;
    return child;
}

Builder loadoutBuilder() {
    Builder b;
    b.name = "loadout";
    b.source = kSource;
    // b is copied before build is assigned; the copy is there for the header.
    b.build = [b](const std::filesystem::path& assets) {
        const std::string header = generatedHeader(b) + kDoc;
        engine::Assets project(assets);
        auto layerName = [&](int n) { return project.project().layerName(n); };
        const auto catFile = (assets / game::WeaponCatalogue::kFile).string();
        auto weapons = game::WeaponCatalogue::parse(engine::Assets::readJson(catFile), catFile);
        const AccessoryCatalogue accessories = AccessoryCatalogue::read(assets);
        // templates[i] belongs to weapons()[i]; the loop over children relies on the two having
        // the same order.
        std::vector<Json> templates;
        for (const game::WeaponEntry& w : weapons->weapons()) {
            templates.push_back(
                engine::Assets::readJson(assets / "templates" / (w.templateName() + ".json")));
        }
        std::vector<BuiltFile> files;
        for (bool red : {false, true}) {
            Json children = Json::array();
            for (size_t i = 0; i < weapons->weapons().size(); ++i) {
                children.push_back(
                    weaponChild(weapons->weapons()[i], templates[i], red, layerName, catFile));
            }
            // An accessory differs between the sides only in the body it is joined to and in the
            // marker component that carries its num.
            for (const Accessory& a : accessories.accessories) {
                children.push_back(
                    {{"template", "accessory_" + a.name},
                     {"position", Json::array({accessories.position[0], accessories.position[1]})},
                     {"set",
                      {{"FixedJoint2D.connectedBody",
                        red ? SideRules::redBody(accessories.wornOn) : accessories.wornOn}}},
                     {"components",
                      Json::array({{{"type", red ? "SkinRouge" : "SkinBleu"}, {"num", a.num}}})}});
            }
            Json object = {{"template", red ? "fighter_red_body" : "fighter_body"},
                           {"name", red ? "Perso 2" : "Perso"}};
            if (red) {
                Json renames = Json::object();
                // Gives entries such as "Corps/name" set to "Corps d". The Blue object gets no
                // "set" at all.
                for (auto& [from, to] : redBodies()) renames[from + "/name"] = to;
                object["set"] = renames;
            }
            object["children"] = children;
            const std::string name = red ? "fighter_red" : "fighter";
            files.push_back({"templates/" + name + ".json",
                             writeGenerated(header, {{"template", name}, {"object", object}})});
        }
        return files;
    };
    return b;
}

}  // namespace content
