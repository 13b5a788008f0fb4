/*
 * Expands the arena catalogue into scene templates and the sprites their blocks need. The build
 * function loads the block kinds, runs the game's own parser over the catalogue, then has
 * ArenaExpander turn each arena row into a template whose blocks are instances of kind templates
 * with overrides. Block sprites go into one map shared by the whole run; the kinds' default
 * sprites and the boundary sprites join it before it is written, so a size used twice gives one
 * file. A bad row throws LoadError, which ends the build before a file list is returned.
 */
#include "tools/content/ArenaContent.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "game/match/arena/ArenaTable.h"
#include "tools/content/ArenaKinds.h"
#include "tools/content/JsonWriter.h"

namespace content {

using engine::Json;

namespace {

// The length must match exactly: [1, 2, 3] is refused where a point is wanted, so callers can
// index the elements without further checks.
bool isNumbers(const Json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const Json& v : j) {
        if (!v.is_number()) return false;
    }
    return true;
}

// y is the height of the ground itself: standsOn compares it with the top edge of a block, not
// with the block's centre.
struct Spawn {
    double x, y;
};

// Sprite name -> its comment and content.
using Sprites = std::map<std::string, std::pair<std::string, Json>>;

// Keeps no state between arenas: what a run gathers (sprites, name counts, spawn flags) is passed
// in by reference, so the const methods can be called for one row after another.
class ArenaExpander {
public:
    ArenaExpander(const ArenaKinds& kinds, std::string file)
        : kinds_(kinds), file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw engine::LoadError(file_ + ": " + where + ": " + what);
    }

    // Also refuses unknown top-level keys, so a misspelt "spawns" is reported instead of quietly
    // turning the ground check off.
    std::vector<Spawn> spawns(const Json& catalogue) const {
        for (auto& [key, v] : catalogue.items()) {
            if (key != "spawns" && key != "boundaries" && key != "arenas") {
                fail(key, "unknown key (expected spawns, boundaries, arenas)");
            }
        }
        std::vector<Spawn> out;
        // Without spawn points the list is empty and arena() has nothing to check ground for. The
        // contains() test must come first, since operator[] on a const object needs the key to
        // exist.
        if (!catalogue.contains("spawns")) return out;
        const Json& s = catalogue["spawns"];
        bool ok = s.is_array();
        // ok doubles as the loop guard, so a value that is not an array is never indexed and the
        // scan stops at the first bad point.
        for (size_t i = 0; ok && i < s.size(); ++i) ok = isNumbers(s[i], 2);
        if (!ok) fail("spawns", "expected a list of spawn points [x, y]");
        for (const Json& p : s) out.push_back({p[0].get<double>(), p[1].get<double>()});
        return out;
    }

    // The arena's template content; its block sprites go to `sprites`.
    Json arena(const Json& row, const std::string& w, const std::vector<Spawn>& spawns,
               Sprites& sprites) {
        static const std::set<std::string> known = {
            "value",        "template",   "title",     "about",  "sky",    "clouds", "sun",
            "moveBoundary", "background", "enclosure", "colors", "blocks", "parts",  "hazards"};
        // Keys such as "sky" and "clouds" are accepted here but not expanded into the template.
        for (auto& [key, v] : row.items()) {
            if (!known.count(key)) fail(w + "." + key, "unknown key");
        }
        const std::string name = row["template"].get<std::string>();
        // A row without colors gets an empty palette, which is fine until a block or its kind
        // names a paint; block() then fails on the lookup.
        Json colors = row.contains("colors") ? row["colors"] : Json::object();
        if (!colors.is_object()) fail(w + ".colors", "expected the arena's palette, by name");
        for (auto& [key, c] : colors.items()) {
            if (!isNumbers(c, 4)) fail(w + ".colors." + key, "expected a colour [r, g, b, a]");
        }
        Json children = Json::array();
        // Shared by blocks and hazards, so a hazard with the same base name as a block still gets
        // its own number.
        std::map<std::string, int> counts;
        // One flag per spawn point, in the same order; block() sets them through standsOn while
        // the blocks are expanded, so the check below has to follow that loop.
        std::vector<bool> held(spawns.size(), false);
        const Json blocks = list(row, "blocks", w);
        for (size_t i = 0; i < blocks.size(); ++i) {
            children.push_back(block(blocks[i], w + ".blocks[" + std::to_string(i) + "]", colors,
                                     counts, sprites, spawns, held));
        }
        // Each spawn point needs ground in each arena, because the list belongs to the whole
        // catalogue and not to one row.
        for (size_t s = 0; s < spawns.size(); ++s) {
            if (!held[s]) {
                fail(w + ".blocks",
                     "no ground under the spawn point [" + number(spawns[s].x).dump() + ", " +
                         number(spawns[s].y).dump() + "]: a fighter would fall through");
            }
        }
        // Parts are copied through unchanged, with no name numbering, and follow the blocks in the
        // child list.
        for (const Json& p : list(row, "parts", w)) {
            if (!p.is_object()) fail(w + ".parts", "expected objects as a scene file writes them");
            children.push_back(p);
        }
        // This node is added even when the arena has no hazards; it then has a name and no
        // children.
        Json traps = {{"name", "Pieges"}};
        const Json hazards = list(row, "hazards", w);
        if (!hazards.empty()) {
            // Hazards go through block() with no spawn points and an empty flag list, so standing
            // on a hazard never counts as having ground.
            std::vector<bool> none;
            traps["children"] = Json::array();
            for (size_t i = 0; i < hazards.size(); ++i) {
                traps["children"].push_back(block(hazards[i],
                                                  w + ".hazards[" + std::to_string(i) + "]", colors,
                                                  counts, sprites, {}, none));
            }
        }
        children.push_back(traps);
        return {{"template", name}, {"object", {{"name", name}, {"children", children}}}};
    }

    // The default sprite of every sized kind, for its template.
    void kindSprites(Sprites& sprites) const {
        // blockTemplate names the sprite of the kind's default size, so that sprite has to be
        // written even if no arena places a block of that size. Polygon kinds name a fixed sprite
        // and are skipped.
        for (const ArenaKind& k : kinds_.kinds) {
            if (k.sized()) addSprite(sprites, k, k.width, k.height, k.slope);
        }
    }

    // The sprites of the fight scene's boundary objects, which are drawn like blocks.
    void boundarySprites(const Json& catalogue, Sprites& sprites) const {
        if (!catalogue.contains("boundaries")) return;
        const Json& list = catalogue["boundaries"];
        if (!list.is_array()) fail("boundaries", "expected a list of { name, kind, size }");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& b = list[i];
            const std::string w = "boundaries[" + std::to_string(i) + "]";
            // The pointer is null for a row that is not an object, a missing or non-text kind, and
            // an unknown kind alike, so one test below covers them all.
            const ArenaKind* k = b.is_object() && b.contains("kind") && b["kind"].is_string()
                                     ? kinds_.find(b["kind"].get<std::string>())
                                     : nullptr;
            if (!k || !k->sized()) fail(w + ".kind", "expected a block kind of a box or a ramp");
            // The order matters: presence, then two numbers, then the comparisons, each test
            // making the next one valid.
            if (!b.contains("size") || !isNumbers(b["size"], 2) || !(b["size"][0] > 0) ||
                !(b["size"][1] > 0)) {
                fail(w + ".size", "expected the object's size [w, h], both above 0");
            }
            // The slope comes from the kind; a boundary row has no say in it here.
            addSprite(sprites, *k, b["size"][0].get<double>(), b["size"][1].get<double>(),
                      k->slope);
        }
    }

private:
    // A reference, not a copy: the ArenaKinds passed in must outlive the expander, and the
    // pointers find() returns point into it.
    const ArenaKinds& kinds_;
    std::string file_;

    // An absent key counts as an empty list, so callers can loop without testing for it; a key of
    // the wrong type still fails.
    Json list(const Json& row, const char* key, const std::string& w) const {
        if (!row.contains(key)) return Json::array();
        if (!row[key].is_array()) fail(w + "." + key, "expected a list");
        return row[key];
    }

    static void addSprite(Sprites& sprites, const ArenaKind& k, double width, double height,
                          const std::string& slope) {
        // emplace keeps the first entry under a name. Nothing is lost, because the name carries
        // the style, the size and a ramp's slope, which are all that the drawing depends on.
        sprites.emplace(blockSpriteName(k, width, height, slope),
                        std::make_pair(blockSpriteAbout(k), blockSprite(k, width, height, slope)));
    }

    // Turns one row into an instance of its kind's template: checks the row, numbers the name,
    // then gathers in "set" what differs from the template. It also records the sprite the block
    // needs and the spawn points it holds up.
    Json block(const Json& b, const std::string& w, const Json& colors,
               std::map<std::string, int>& counts, Sprites& sprites,
               const std::vector<Spawn>& spawns, std::vector<bool>& held) const {
        static const std::set<std::string> known = {"kind",  "name",     "id",    "at",    "size",
                                                    "slope", "rotation", "paint", "color", "set"};
        if (!b.is_object()) fail(w, "expected a block, got " + engine::describeJson(b));
        for (auto& [key, v] : b.items()) {
            if (!known.count(key)) fail(w + "." + key, "unknown key");
        }
        if (!b.contains("kind") || !b["kind"].is_string()) fail(w + ".kind", "missing");
        const ArenaKind* k = kinds_.find(b["kind"].get<std::string>());
        if (!k) {
            fail(w + ".kind",
                 "no block kind \"" + b["kind"].get<std::string>() + "\" in " + kinds_.file);
        }
        if (!b.contains("at") || !isNumbers(b["at"], 2)) fail(w + ".at", "expected [x, y]");
        // Types are checked before value() is used below, since nlohmann's value() throws its own
        // type error on a mismatch, without the file and JSON path that fail() gives.
        for (const char* key : {"name", "id", "paint", "slope"}) {
            if (b.contains(key) && !b[key].is_string()) fail(w + "." + key, "expected a text");
        }
        const std::string base = b.value("name", k->name);
        // Post-increment gives the number of earlier blocks with this base name: three blocks
        // called "Sol" become "Sol", "Sol (1)" and "Sol (2)".
        const int n = counts[base]++;
        Json node = {{"template", k->templateName},
                     {"name", n == 0 ? base : base + " (" + std::to_string(n) + ")"},
                     {"position", b["at"]}};
        if (b.contains("id")) node["id"] = b["id"];
        double rotation = 0;
        if (b.contains("rotation")) {
            if (!b["rotation"].is_number()) fail(w + ".rotation", "expected degrees");
            rotation = b["rotation"].get<double>();
            node["rotation"] = b["rotation"];
        }
        Json set = Json::object();
        // A sized block always overrides both sprite and collider, even at the template's default
        // size, so the drawing and the collision shape come from the same width and height.
        if (k->sized()) {
            if (!b.contains("size") || !isNumbers(b["size"], 2) || !(b["size"][0] > 0) ||
                !(b["size"][1] > 0)) {
                fail(w + ".size", "expected the block's size [w, h], both above 0");
            }
            const double width = b["size"][0].get<double>(), height = b["size"][1].get<double>();
            // The row may override a ramp's slope; otherwise the kind's own applies. For a box the
            // kind's slope is passed along but plays no part in the sprite.
            const std::string slope = b.value("slope", k->slope);
            if (k->shape == "ramp" && slope != "up" && slope != "down") {
                fail(w + ".slope", "expected up or down");
            }
            if (k->shape != "ramp" && b.contains("slope")) fail(w + ".slope", "only ramps slope");
            addSprite(sprites, *k, width, height, slope);
            set["SpriteRenderer.sprite"] = blockSpriteName(*k, width, height, slope);
            // Boxes alone are offered as ground, so a ramp never satisfies the spawn check.
            if (k->shape == "box") {
                set["BoxCollider2D.size"] = Json::array({number(width), number(height)});
                standsOn(*k, b["at"], width, height, rotation, spawns, held);
            } else {
                set["PolygonCollider2D.points"] = rampPoints(width, height, slope);
            }
        } else if (b.contains("size") || b.contains("slope")) {
            // Polygon kinds take their points and sprite from the template, so a size or slope on
            // the row would have no effect and is refused.
            fail(w + ".size", "a " + k->kind + " has one shape and size");
        }
        // A literal colour wins over a palette name, and a paint on the row wins over the kind's.
        // With none of the three, the template's colour stands.
        if (b.contains("color")) {
            if (!isNumbers(b["color"], 4)) fail(w + ".color", "expected a colour [r, g, b, a]");
            set["SpriteRenderer.color"] = b["color"];
        } else if (b.contains("paint") || !k->paint.empty()) {
            const std::string paint = b.value("paint", k->paint);
            if (!colors.contains(paint)) {
                // The path points at the row's paint if the row named it, and at the block itself
                // if the name came from the kind.
                fail(b.contains("paint") ? w + ".paint" : w,
                     "the arena's colors have no \"" + paint + "\" for a " + k->kind);
            }
            set["SpriteRenderer.color"] = colors[paint];
        }
        if (b.contains("set")) {
            if (!b["set"].is_object()) fail(w + ".set", "expected \"Component.field\": value");
            // Copied last, so a field given by hand replaces a computed one, for example
            // "SpriteRenderer.color". The spawn check has already run by then and used the row's
            // size.
            for (auto& [key, v] : b["set"].items()) set[key] = v;
        }
        if (!set.empty()) node["set"] = set;
        return node;
    }

    // Marks the spawn points a flat, level block of ground holds up.
    static void standsOn(const ArenaKind& k, const Json& at, double width, double height,
                         double rotation, const std::vector<Spawn>& spawns,
                         std::vector<bool>& held) {
        // A block turned by any angle is left out, since the top edge worked out below is that of
        // an upright box.
        if (k.tag != "sol" || rotation != 0) return;
        const double x = at[0].get<double>(), top = at[1].get<double>() + height / 2;
        for (size_t s = 0; s < spawns.size(); ++s) {
            // A block at [0, -3] of size [10, 1] has its top at -2.5 and holds spawn points at y
            // -2.5 with x from -5 to 5, ends included. The tolerance on y absorbs rounding in the
            // sum.
            if (std::fabs(top - spawns[s].y) < 1e-6 && spawns[s].x >= x - width / 2 &&
                spawns[s].x <= x + width / 2) {
                held[s] = true;
            }
        }
    }
};

}  // namespace

Builder arenaBuilder() {
    Builder b;
    b.name = "arenas";
    b.source = "data/arenas.json";
    // self is copied before build is assigned, so it carries the name and source for the header
    // and an empty build function.
    b.build = [self = b](const std::filesystem::path& assets) {
        const ArenaKinds kinds = ArenaKinds::load(assets);
        const auto path = assets / "data" / "arenas.json";
        const Json catalogue = engine::Assets::readJson(path);
        // The rows as the fight scene reads them: a row it would refuse fails here first.
        game::ArenaTable::parse(catalogue, path.string());
        // ex refers to the local kinds, which is declared first and so lives longer.
        ArenaExpander ex(kinds, path.string());
        const auto spawns = ex.spawns(catalogue);
        const std::string header = generatedHeader(self);
        // One map for all arenas, filled by the calls below. A std::map iterates by key, so the
        // sprite files come out in name order whatever order the rows have.
        Sprites sprites;
        std::vector<BuiltFile> files;
        const Json& rows = catalogue["arenas"];
        for (size_t i = 0; i < rows.size(); ++i) {
            const Json& row = rows[i];
            const std::string w = "arenas[" + std::to_string(i) + "]";
            const std::string name = row["template"].get<std::string>();
            Json templ = ex.arena(row, w, spawns, sprites);
            // The file's comment opens with the template name and, if there is a title, reads
            // "name: title."; the row's about text starts on a new comment line.
            std::string about = name;
            if (row.contains("title") && row["title"].is_string()) {
                about += ": " + row["title"].get<std::string>() + ".";
            }
            std::string text = commentLines(about);
            if (row.contains("about") && row["about"].is_string()) {
                text += commentLines(row["about"].get<std::string>());
            }
            files.push_back({"templates/" + name + ".json", writeGenerated(header + text, templ)});
        }
        ex.kindSprites(sprites);
        ex.boundarySprites(catalogue, sprites);
        // Has to come after the arenas, the kinds and the boundaries have all added their sprites.
        for (auto& [name, sprite] : sprites) {
            files.push_back({"sprites/" + name + ".json",
                             writeGenerated(header + commentLines(sprite.first), sprite.second)});
        }
        return files;
    };
    return b;
}

}  // namespace content
