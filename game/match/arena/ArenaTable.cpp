#include "game/match/arena/ArenaTable.h"

#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"

namespace game {

using engine::Json;

namespace {

struct Reader {
    const std::string& file;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw engine::LoadError(file + ": " + where + ": " + what);
    }

    engine::Color color(const Json& j, const std::string& where) const {
        // Divided as the colours in code are (by 255 in floats), so a value reads alike.
        const bool in255 = j.is_object() && j.size() == 1 && j.contains("rgb255");
        const Json& a = in255 ? j["rgb255"] : j;
        const float scale = in255 ? 255.f : 1.f;
        bool ok = a.is_array() && a.size() == 3;
        float c[3] = {0, 0, 0};
        for (size_t i = 0; ok && i < 3; ++i) {
            ok = a[i].is_number();
            if (ok) c[i] = a[i].get<float>();
            ok = ok && c[i] >= 0 && c[i] <= scale;
        }
        if (!ok) {
            fail(where, "expected a colour [r, g, b] in 0..1 or { \"rgb255\": [r, g, b] }, got " +
                            engine::describeJson(j));
        }
        return {c[0] / scale, c[1] / scale, c[2] / scale, 1};
    }

    engine::Vec3 vec3(const Json& j, const std::string& where) const {
        bool ok = j.is_array() && (j.size() == 2 || j.size() == 3);
        for (size_t i = 0; ok && i < j.size(); ++i) ok = j[i].is_number();
        if (!ok) fail(where, "expected [x, y] or [x, y, z], got " + engine::describeJson(j));
        return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.f};
    }

    bool flag(const Json& row, const char* key, const std::string& where) const {
        if (!row.contains(key)) return false;
        if (!row[key].is_boolean()) {
            fail(where + "." + key,
                 "expected true or false, got " + engine::describeJson(row[key]));
        }
        return row[key].get<bool>();
    }

    ArenaTable::Row row(const Json& r, const std::string& w) const {
        ArenaTable::Row out;
        if (!r.is_object()) fail(w, "expected an arena row, got " + engine::describeJson(r));
        if (!r.contains("value") || !r["value"].is_number_integer()) {
            fail(w + ".value", "expected the arena's value, an integer from -1 other than 21");
        }
        out.value = r["value"].get<int>();
        if (out.value < -1 || out.value == 21) {
            fail(w + ".value", "expected an integer from -1 other than 21 (random), got " +
                                   std::to_string(out.value));
        }
        if (!r.contains("template") || !r["template"].is_string() ||
            r["template"].get<std::string>().empty()) {
            fail(w + ".template", "expected the name of the arena's template");
        }
        out.templateName = r["template"].get<std::string>();
        if (!r.contains("sky") || !r["sky"].is_object() || !r["sky"].contains("start") ||
            !r["sky"].contains("end")) {
            fail(w + ".sky", "expected { \"start\": colour, \"end\": colour }");
        }
        out.start = color(r["sky"]["start"], w + ".sky.start");
        out.end = color(r["sky"]["end"], w + ".sky.end");
        out.clouds = flag(r, "clouds", w);
        if (r.contains("sun")) {
            const Json& s = r["sun"];
            if (s != "fixed" && s != "moved") {
                fail(w + ".sun", "expected \"fixed\" or \"moved\", got " + engine::describeJson(s));
            }
            out.sun = true;
            out.sunMoved = s == "moved";
        }
        if (r.contains("enclosure")) {
            const Json& e = r["enclosure"];
            if (e != "boundaries" && e != "own") {
                fail(w + ".enclosure",
                     "expected \"boundaries\" or \"own\", got " + engine::describeJson(e));
            }
            out.ownEnclosure = e == "own";
        }
        if (r.contains("moveBoundary")) {
            const Json& m = r["moveBoundary"];
            const std::string mw = w + ".moveBoundary";
            if (!m.is_object() || !m.contains("index") || !m["index"].is_number_integer() ||
                m["index"].get<int>() < 0 || !m.contains("by")) {
                fail(mw, "expected { \"index\": boundary number from 0, \"by\": [x, y, z] }");
            }
            out.moveBoundary = m["index"].get<int>();
            out.boundaryOffset = vec3(m["by"], mw + ".by");
        }
        if (r.contains("background")) {
            const Json& b = r["background"];
            const std::string bw = w + ".background";
            if (!b.is_object() || b.empty()) fail(bw, "expected { \"scale\", \"position\" }");
            for (auto& [k, v] : b.items()) {
                if (k == "scale") {
                    out.rescaleBackground = true;
                    out.backgroundScale = vec3(v, bw + ".scale");
                } else if (k == "position") {
                    out.moveBackground = true;
                    out.backgroundPosition = vec3(v, bw + ".position");
                } else {
                    fail(bw + "." + k, "unknown key (expected scale or position)");
                }
            }
        }
        return out;
    }
};

}  // namespace

const ArenaTable::Row* ArenaTable::find(int value) const {
    for (const Row& r : rows) {
        if (r.value == value) return &r;
    }
    return nullptr;
}

ArenaTable ArenaTable::parse(const Json& catalogue, const std::string& file) {
    Reader rd{file};
    if (!catalogue.is_object() || !catalogue.contains("arenas") ||
        !catalogue["arenas"].is_array()) {
        rd.fail("arenas", "expected the list of arena rows");
    }
    ArenaTable t;
    std::set<int> values;
    std::set<std::string> templates;
    const Json& rows = catalogue["arenas"];
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string w = "arenas[" + std::to_string(i) + "]";
        Row r = rd.row(rows[i], w);
        if (!values.insert(r.value).second) {
            rd.fail(w + ".value", "value " + std::to_string(r.value) + " has a row already");
        }
        if (!templates.insert(r.templateName).second) {
            rd.fail(w + ".template", "template " + r.templateName + " has a row already");
        }
        t.rows.push_back(std::move(r));
    }
    return t;
}

std::shared_ptr<const ArenaTable> ArenaTable::load(engine::Assets& assets) {
    if (!assets.hasLoader(typeid(ArenaTable))) {
        assets.registerLoader<ArenaTable>(
            "data", ".json",
            [](engine::Assets&, const std::filesystem::path& file, const std::string&) {
                return std::make_shared<const ArenaTable>(
                    parse(engine::Assets::readJson(file), file.string()));
            });
    }
    return assets.load<ArenaTable>(kCatalogue);
}

}  // namespace game
