/*
 * Reads the project settings from JSON into a ProjectSettings that starts from the defaults, so
 * sections left out keep their default values. load() turns file and syntax errors into LoadError
 * and hands the parsed JSON to parse(), which checks the sections in a fixed order: layers come
 * before collision because collision pairs may use layer names. The lookups afterwards are plain
 * searches over the filled arrays and lists.
 */
#include "engine/assets/ProjectSettings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/reflect/JsonReader.h"

namespace engine {

namespace {
[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
    throw LoadError(file + ": " + where + ": " + what);
}
}  // namespace

ProjectSettings ProjectSettings::defaults() {
    ProjectSettings p;
    // A set bit means the two layers meet, so all layers collide until the "collision" section
    // clears some pairs.
    for (int i = 0; i < 32; ++i) p.matrix_[i] = 0xffffffffu;
    p.layerNames_[0] = "Default";
    p.tags_ = {"Untagged"};
    p.sortingLayers_ = {"Default"};
    return p;
}

ProjectSettings ProjectSettings::load(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::ifstream in(path);
    if (!in) throw LoadError(file + ": cannot open the project settings");
    std::stringstream ss;
    ss << in.rdbuf();
    Json j;
    try {
        j = readJsonText(ss.str());
    } catch (const JsonReadError& e) {
        throw LoadError(jsonErrorLine(file, e));
    }
    return parse(j, file);
}

ProjectSettings ProjectSettings::parse(const Json& j, const std::string& file) {
    if (!j.is_object()) fail(file, "$", "expected an object");
    ProjectSettings p = defaults();
    // The whole document is kept because section() serves "render", "audio" and the like from it;
    // parse() checks no more than the names of those sections.
    p.raw_ = j;
    static const std::vector<std::string> known = {
        "layers", "tags", "sortingLayers", "collision", "physics", "render", "audio", "input"};
    for (auto& [key, v] : j.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            fail(file, key, "unknown section");
        }
    }
    if (j.contains("layers")) {
        const Json& l = j["layers"];
        if (!l.is_object()) fail(file, "layers", "expected an object of number: name");
        for (auto& [k, v] : l.items()) {
            // Stays -1 when stoi throws, and is put back to -1 when text is left over: "3x" gives
            // 3 with one of two characters used, so it is refused like "abc".
            int n = -1;
            try {
                size_t used = 0;
                n = std::stoi(k, &used);
                if (used != k.size()) n = -1;
            } catch (...) {
            }
            if (n < 0 || n > 31) fail(file, "layers." + k, "expected a layer number 0..31");
            if (!v.is_string())
                fail(file, "layers." + k, "expected a name, got " + describeJson(v));
            p.layerNames_[n] = v.get<std::string>();
        }
    }
    // Appends to whatever the list already holds and drops duplicates. Tags therefore keep
    // "Untagged" first: ["Enemy", "Untagged"] ends as Untagged, Enemy.
    auto readNames = [&](const char* key, std::vector<std::string>& out) {
        if (!j.contains(key)) return;
        const Json& t = j[key];
        if (!t.is_array()) fail(file, key, "expected a list of names");
        for (size_t i = 0; i < t.size(); ++i) {
            if (!t[i].is_string()) {
                fail(file, std::string(key) + "[" + std::to_string(i) + "]",
                     "expected a name, got " + describeJson(t[i]));
            }
            std::string s = t[i].get<std::string>();
            if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
        }
    };
    readNames("tags", p.tags_);
    // The project's sorting layers in its own order (first draws first); "Default" is always
    // one of them, appended when the list leaves it out.
    if (j.contains("sortingLayers")) {
        // Emptied first, or the "Default" from defaults() would stay at index 0 whatever place the
        // project gives it.
        p.sortingLayers_.clear();
        readNames("sortingLayers", p.sortingLayers_);
        if (std::find(p.sortingLayers_.begin(), p.sortingLayers_.end(), "Default") ==
            p.sortingLayers_.end()) {
            p.sortingLayers_.push_back("Default");
        }
    }
    if (j.contains("collision")) {
        const Json& c = j["collision"];
        if (!c.is_object()) fail(file, "collision", "expected an object");
        for (auto& [k, v] : c.items()) {
            if (k != "ignore") fail(file, "collision." + k, "unknown key (expected \"ignore\")");
            if (!v.is_array()) fail(file, "collision.ignore", "expected a list of [layer, layer]");
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string where = "collision.ignore[" + std::to_string(i) + "]";
                const Json& pair = v[i];
                if (!pair.is_array() || pair.size() != 2)
                    fail(file, where, "expected [layer, layer]");
                int ab[2];
                for (int s = 0; s < 2; ++s) {
                    if (pair[s].is_number_integer()) {
                        // A number outside 0..31 becomes -1, as do an unknown name and a value of
                        // another kind, so the one test below reports all three.
                        ab[s] = static_cast<int>(integerIn(pair[s], 0, 31).value_or(-1));
                    } else if (pair[s].is_string()) {
                        ab[s] = p.layerByName(pair[s].get<std::string>());
                    } else {
                        ab[s] = -1;
                    }
                    if (ab[s] < 0 || ab[s] > 31) {
                        fail(file, where,
                             "expected a layer number or name, got " + describeJson(pair[s]));
                    }
                }
                // Both directions are cleared to keep the matrix symmetric: [3, 5] clears bit 5 of
                // row 3 and bit 3 of row 5, so layersCollide gives the same answer for (3, 5) and
                // (5, 3).
                p.matrix_[ab[0]] &= ~(1u << ab[1]);
                p.matrix_[ab[1]] &= ~(1u << ab[0]);
            }
        }
    }
    if (j.contains("physics")) {
        const Json& ph = j["physics"];
        if (!ph.is_object()) fail(file, "physics", "expected an object");
        for (auto& [k, v] : ph.items()) {
            const std::string where = "physics." + k;
            if (k == "gravity") {
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
                    fail(file, where, "expected [x, y], got " + describeJson(v));
                }
                p.gravity_ = {v[0].get<float>(), v[1].get<float>()};
            } else if (k == "velocityIterations" || k == "positionIterations") {
                // A number with a fraction is refused here rather than rounded; integerIn supplies
                // the range check.
                const auto n = v.is_number_integer() ? integerIn(v, 1, 100) : std::nullopt;
                if (!n) fail(file, where, "expected an integer 1..100, got " + describeJson(v));
                (k == "velocityIterations" ? p.velocityIterations_ : p.positionIterations_) =
                    static_cast<int>(*n);
            } else {
                fail(file, where, "unknown key");
            }
        }
    }
    return p;
}

int ProjectSettings::layerByName(std::string_view name) const {
    for (int i = 0; i < 32; ++i) {
        if (layerNames_[i] == name) return i;
    }
    return -1;
}

bool ProjectSettings::hasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

// The index is the position in the project's order, so a lower one draws first.
int ProjectSettings::sortingLayerIndex(std::string_view name) const {
    auto it = std::find(sortingLayers_.begin(), sortingLayers_.end(), name);
    return it == sortingLayers_.end() ? -1 : static_cast<int>(it - sortingLayers_.begin());
}

// Returns a reference into raw_, which lasts no longer than these settings do; replacing them
// through Assets::setProject ends it. A missing section gives a shared empty object, so callers
// can look up keys without testing for absence first.
const Json& ProjectSettings::section(const std::string& name) const {
    static const Json empty = Json::object();
    auto it = raw_.find(name);
    return it == raw_.end() ? empty : *it;
}

}  // namespace engine
