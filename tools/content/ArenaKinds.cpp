/*
 * Reads the kinds of arena block, checks them, and builds the JSON derived from them: templates,
 * sprites, sprite names and ramp colliders. ArenaKinds::load comes first, because the functions
 * after it rely on the pairing of shape, style and slope that it enforces and do not test it
 * again. Templates and placed blocks refer to sprites by the name blockSpriteName gives, and the
 * sprite files use the same name, so both sides must pass the same size and slope. Numbers pass
 * through number() on their way out, which keeps names and text uniform.
 */
#include "tools/content/ArenaKinds.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ProjectSettings.h"

namespace content {

using engine::Json;

namespace {

// The slab's proportions: corners round to 0.3 of its thinner side (at most 0.35), an outline
// of a tenth of its height (at most 0.07), and a highlight strip along the top, 0.22 high on
// blocks from 1 up and scaled down on thinner ones.
constexpr double kCornerShare = 0.3, kCornerMax = 0.35;
// The outline share applies to the height alone, so a long thin slab gets a thin outline.
constexpr double kOutlineShare = 0.1, kOutlineMax = 0.07;
// The drop is measured from the block's top to the middle of the strip, not to its edge.
constexpr double kHighlight = 0.22, kHighlightDrop = 0.16;
constexpr double kRampOutline = 0.07;

// Three decimals keep floating-point tails out of the generated text.
double round3(double v) {
    return std::round(v * 1000) / 1000;
}

Json rgba(double r, double g, double b, double a) {
    return Json::array({number(r), number(g), number(b), number(a)});
}

// "0.6" -> "0p6": sprite names carry their size.
std::string dimension(double v) {
    // number() drops the fraction of whole values, so 12.0 gives "12" and a slab of 12 by 0.6 is
    // named arena_blk_12x0p6.
    std::string s = number(v).dump();
    std::replace(s.begin(), s.end(), '.', 'p');
    return s;
}

// Holds the file name by reference, so the string must outlive the reader; load() binds it to the
// file member of its own result.
struct Reader {
    const std::string& file;
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw engine::LoadError(file + ": " + where + ": " + what);
    }
    // An empty text is an error even for an optional key, so "" in a loaded kind means that the
    // key was absent.
    std::string text(const Json& row, const char* key, const std::string& w, bool required) const {
        if (!row.contains(key)) {
            if (required) fail(w + "." + key, "missing");
            return "";
        }
        if (!row[key].is_string() || row[key].get<std::string>().empty()) {
            fail(w + "." + key, "expected a text, got " + engine::describeJson(row[key]));
        }
        return row[key].get<std::string>();
    }
};

bool isNumbers(const Json& j, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    return std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}

}  // namespace

// Whole values become JSON integers: 12.0 is written as 12, -0.0 as 0, and 0.6 stays as it is. The
// limit of 1e15 keeps the cast well inside long long and in the range where a double holds whole
// numbers exactly.
Json number(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        return Json(static_cast<long long>(v));
    }
    return Json(v);
}

std::string commentLines(const std::string& text) {
    std::istringstream words(text);
    std::string word, line, out;
    while (words >> word) {
        // 97 characters plus the leading "// " make 100 columns, and the 1 counts the space before
        // the new word. A single longer word is not cut but gets a line to itself.
        if (!line.empty() && line.size() + 1 + word.size() > 97) {
            out += "// " + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // Writes the last, unfinished line. Text with no words yields an empty string, not a bare
    // comment sign.
    if (!line.empty()) out += "// " + line + "\n";
    return out;
}

// The pointer refers to an element of the kinds vector and is valid only while that vector is
// neither changed nor destroyed; null means there is no such kind.
const ArenaKind* ArenaKinds::find(const std::string& kind) const {
    for (const ArenaKind& k : kinds) {
        if (k.kind == kind) return &k;
    }
    return nullptr;
}

ArenaKinds ArenaKinds::load(const std::filesystem::path& assets) {
    ArenaKinds out;
    const auto path = assets / "data" / "arena_blocks.json";
    out.file = path.string();
    const Reader rd{out.file};
    const Json j = engine::Assets::readJson(path);
    const auto projectFile = assets / "project.json";
    // Without a project.json the layer names are checked against the engine's default settings.
    const engine::ProjectSettings project = std::filesystem::exists(projectFile)
                                                ? engine::ProjectSettings::load(projectFile)
                                                : engine::ProjectSettings::defaults();
    if (!j.is_object() || !j.contains("kinds") || !j["kinds"].is_array()) {
        rd.fail("kinds", "expected the list of block kinds");
    }
    static const std::set<std::string> known = {
        "kind",  "template", "name",         "tag",    "layer",    "about",
        "shape", "size",     "slope",        "points", "style",    "sprite",
        "paint", "color",    "sortingOrder", "body",   "material", "components"};
    std::set<std::string> seen;
    for (size_t i = 0; i < j["kinds"].size(); ++i) {
        const Json& r = j["kinds"][i];
        const std::string w = "kinds[" + std::to_string(i) + "]";
        if (!r.is_object()) rd.fail(w, "expected a block kind, got " + engine::describeJson(r));
        for (auto& [key, v] : r.items()) {
            if (!known.count(key)) rd.fail(w + "." + key, "unknown key");
        }
        ArenaKind k;
        k.kind = rd.text(r, "kind", w, true);
        // find() returns the first match, so a second row of the same kind could never be reached.
        if (!seen.insert(k.kind).second) rd.fail(w + ".kind", "kind " + k.kind + " is given twice");
        k.templateName = rd.text(r, "template", w, true);
        k.name = rd.text(r, "name", w, true);
        k.tag = rd.text(r, "tag", w, false);
        k.about = rd.text(r, "about", w, false);
        k.layer = rd.text(r, "layer", w, true);
        // A negative result is taken as no such layer.
        if (project.layerByName(k.layer) < 0) {
            rd.fail(w + ".layer", "no layer named \"" + k.layer + "\" in project.json");
        }
        k.shape = rd.text(r, "shape", w, true);
        if (k.shape == "box" || k.shape == "ramp") {
            // Both numbers must be above 0, because sizes are later halved into collider corners
            // and written into sprite names.
            if (!r.contains("size") || !isNumbers(r["size"], 2) || !(r["size"][0] > 0) ||
                !(r["size"][1] > 0)) {
                rd.fail(w + ".size", "expected the template's size [w, h], both above 0");
            }
            k.width = r["size"][0].get<double>();
            k.height = r["size"][1].get<double>();
        } else if (k.shape == "polygon") {
            // ok guards the loop, so points are indexed only once they are known to be an array of
            // three or more.
            bool ok = r.contains("points") && r["points"].is_array() && r["points"].size() >= 3;
            for (size_t p = 0; ok && p < r["points"].size(); ++p) ok = isNumbers(r["points"][p], 2);
            if (!ok) rd.fail(w + ".points", "expected three or more points [x, y]");
            k.points = r["points"];
        } else {
            rd.fail(w + ".shape",
                    "expected \"box\", \"ramp\" or \"polygon\", got \"" + k.shape + "\"");
        }
        if (k.shape == "ramp") {
            // Required for ramps and read for them alone; other shapes keep an empty slope.
            k.slope = rd.text(r, "slope", w, true);
            if (k.slope != "up" && k.slope != "down") rd.fail(w + ".slope", "expected up or down");
        }
        k.style = rd.text(r, "style", w, false);
        k.sprite = rd.text(r, "sprite", w, false);
        // A box or ramp needs a style and must not name a sprite; a polygon needs a sprite and
        // must not have a style. Each half of the test catches one of the two keys being present
        // or absent on the wrong side.
        if (k.sized() == k.style.empty() || !k.sprite.empty() == k.sized()) {
            rd.fail(w, k.sized() ? "a box or a ramp is drawn in a style (\"slab\", \"ramp\")"
                                 : "a polygon is drawn with a fixed sprite (\"sprite\")");
        }
        if (!k.style.empty() && k.style != "slab" && k.style != "ramp") {
            rd.fail(w + ".style", "expected \"slab\" or \"ramp\", got \"" + k.style + "\"");
        }
        // Together with the checks above this leaves two drawn pairs, box with slab and ramp with
        // ramp, so the sprite functions can choose by style alone.
        if ((k.style == "ramp") != (k.shape == "ramp")) {
            rd.fail(w + ".style", "a ramp is drawn in the ramp style, and only a ramp is");
        }
        // Not checked against any palette here, since palettes belong to the arenas; the lookup
        // happens when a block is placed.
        k.paint = rd.text(r, "paint", w, false);
        if (!r.contains("color") || !isNumbers(r["color"], 4)) {
            rd.fail(w + ".color", "expected a colour [r, g, b, a]");
        }
        k.color = r["color"];
        if (r.contains("sortingOrder")) {
            if (!r["sortingOrder"].is_number_integer()) {
                rd.fail(w + ".sortingOrder", "expected an integer");
            }
            k.sortingOrder = r["sortingOrder"].get<int>();
        }
        // The two fields stay null when the key is absent, and blockTemplate tests for that. An
        // empty object is not null, so "body": {} still adds a body with no fields set.
        for (const char* key : {"body", "material"}) {
            if (r.contains(key) && !r[key].is_object()) {
                rd.fail(w + "." + key, "expected the component's fields as an object");
            }
        }
        if (r.contains("body")) k.body = r["body"];
        if (r.contains("material")) k.material = r["material"];
        if (r.contains("components")) {
            const Json& c = r["components"];
            bool ok = c.is_array();
            for (size_t n = 0; ok && n < c.size(); ++n) {
                // Only the type is checked; the remaining fields go into the template as written.
                ok = c[n].is_object() && c[n].contains("type") && c[n]["type"].is_string();
            }
            if (!ok) rd.fail(w + ".components", "expected a list of components with a type");
            k.components = c;
        }
        out.kinds.push_back(std::move(k));
    }
    return out;
}

// For a ramp of 4 by 2, "up" gives (-2, -1), (2, -1), (2, 1), and "down" moves the last point to
// (-2, 1). Both run counter-clockwise with y pointing up.
Json rampPoints(double w, double h, const std::string& slope) {
    const double x = w / 2, y = h / 2;
    return Json::array({Json::array({number(-x), number(-y)}), Json::array({number(x), number(-y)}),
                        Json::array({number(slope == "up" ? x : -x), number(y)})});
}

// Components are laid out as body, renderer, collider, then the kind's extras in their own order.
// The body and the material are left out when the kind has none.
Json blockTemplate(const ArenaKind& k) {
    Json comps = Json::array();
    if (!k.body.is_null()) {
        Json rb = k.body;
        // Set on a copy and after the kind's fields, so a "type" among them cannot change the
        // component.
        rb["type"] = "Rigidbody2D";
        comps.push_back(rb);
    }
    Json sr = {{"type", "SpriteRenderer"},
               {"sprite", k.sized() ? blockSpriteName(k, k.width, k.height, k.slope) : k.sprite},
               {"color", k.color},
               {"sortingLayer", "Arena"}};
    // Order 0 is left unwritten.
    if (k.sortingOrder != 0) sr["sortingOrder"] = k.sortingOrder;
    comps.push_back(sr);
    Json col;
    if (k.shape == "box") {
        col = {{"type", "BoxCollider2D"}, {"size", {number(k.width), number(k.height)}}};
    } else {
        // Ramp corners are computed from the size, so collider and sprite share it; a polygon's
        // points are used as the catalogue gives them.
        col = {{"type", "PolygonCollider2D"},
               {"points", k.shape == "ramp" ? rampPoints(k.width, k.height, k.slope) : k.points}};
    }
    if (!k.material.is_null()) col["material"] = k.material;
    comps.push_back(col);
    for (const Json& c : k.components) comps.push_back(c);
    Json obj = {{"name", k.name}, {"layer", k.layer}, {"components", comps}};
    if (!k.tag.empty()) obj["tag"] = k.tag;
    return {{"template", k.templateName}, {"object", obj}};
}

// Slope is part of the name for ramps only, as the two directions are different drawings; equal
// slabs share one name whatever their kind.
std::string blockSpriteName(const ArenaKind& k, double w, double h, const std::string& slope) {
    if (k.style == "ramp") return "arena_pente_" + dimension(w) + "x" + dimension(h) + "_" + slope;
    return "arena_blk_" + dimension(w) + "x" + dimension(h);
}

std::string blockSpriteAbout(const ArenaKind& k) {
    return k.style == "ramp"
               ? "Arena ramp: a right triangle of the block's size, tinted by its renderer."
               : "Arena block: a rounded slab with a highlight along its top, tinted by its "
                 "renderer.";
}

Json blockSprite(const ArenaKind& k, double w, double h, const std::string& slope) {
    Json shapes = Json::array();
    if (k.style == "ramp") {
        // Sprite points start at the lower left corner, unlike the centred ones of rampPoints. For
        // 4 by 2 "up" the top is (4, 2), which the middle pivot brings to the collider's (2, 1).
        const Json top = Json::array({number(slope == "up" ? w : 0), number(h)});
        shapes.push_back(
            {{"type", "polygon"},
             {"points", Json::array({Json::array({0, 0}), Json::array({number(w), 0}), top})},
             {"color", rgba(0.8, 0.8, 0.8, 1)},
             {"outline", {{"width", kRampOutline}, {"color", rgba(0.5, 0.5, 0.5, 1)}}}});
    } else {
        // For a slab of 12 by 0.6, corner is 0.3 * 0.6 = 0.18, outline 0.06, stripH 0.22 * 0.6 =
        // 0.132, stripY 0.6 - 0.096 = 0.504 and stripW 12 - 0.36 = 11.64.
        const double corner = round3(std::min(kCornerMax, kCornerShare * std::min(w, h)));
        const double outline = round3(std::min(kOutlineMax, kOutlineShare * h));
        const double thin = std::min(1.0, h);
        const double stripH = round3(kHighlight * thin);
        const double stripY = round3(h - kHighlightDrop * thin);
        // The strip spans the flat part between the corners but never less than half the width: at
        // 0.5 by 3 the corners of 0.15 would leave 0.2, so 0.25 is used.
        const double stripW = round3(std::max(w - 2 * corner, w / 2));
        shapes.push_back(
            {{"type", "roundedRect"},
             {"radius", number(corner)},
             {"color", rgba(0.8, 0.8, 0.8, 1)},
             {"outline", {{"width", number(outline)}, {"color", rgba(0.5, 0.5, 0.5, 1)}}}});
        shapes.push_back({{"type", "roundedRect"},
                          {"center", Json::array({number(round3(w / 2)), number(stripY)})},
                          {"size", Json::array({number(stripW), number(stripH)})},
                          {"radius", number(round3(stripH / 2))},
                          {"color", rgba(1, 1, 1, 1)}});
    }
    return {{"size", Json::array({number(w), number(h)})},
            {"pivot", Json::array({0.5, 0.5})},
            {"shapes", shapes}};
}

}  // namespace content
