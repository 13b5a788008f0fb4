#include "tools/content/AccessoryContent.h"

#include <cctype>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "tools/content/JsonWriter.h"

namespace content {

using engine::Json;

namespace {

constexpr const char* kSource = "data/accessories.json";

[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
    throw engine::LoadError(file + ": " + where + ": " + what);
}

std::string text(const std::string& file, const Json& o, const char* key,
                 const std::string& where) {
    auto it = o.find(key);
    if (it == o.end()) fail(file, where + "." + key, "missing");
    if (!it->is_string() || it->get<std::string>().empty())
        fail(file, where + "." + key,
             "expected a non-empty text, got " + engine::describeJson(*it));
    return it->get<std::string>();
}

}  // namespace

AccessoryCatalogue AccessoryCatalogue::read(const std::filesystem::path& assets) {
    const auto path = assets / kSource;
    const std::string file = path.string();
    const Json j = engine::Assets::readJson(path);
    AccessoryCatalogue cat;
    if (!j.is_object()) fail(file, "(top)", "expected an object");
    cat.wornOn = text(file, j, "wornOn", "(top)");
    auto pos = j.find("position");
    if (pos == j.end() || !pos->is_array() || pos->size() != 2 || !(*pos)[0].is_number() ||
        !(*pos)[1].is_number())
        fail(file, "position", "expected [x, y]");
    cat.position = {(*pos)[0].get<double>(), (*pos)[1].get<double>()};
    auto rows = j.find("accessories");
    if (rows == j.end() || !rows->is_array() || rows->empty())
        fail(file, "accessories", "expected a list of accessory rows");
    std::set<std::string> names;
    for (size_t i = 0; i < rows->size(); ++i) {
        const Json& r = (*rows)[i];
        const std::string w = "accessories[" + std::to_string(i) + "]";
        if (!r.is_object()) fail(file, w, "expected an object, got " + engine::describeJson(r));
        for (auto& [k, v] : r.items()) {
            if (k != "num" && k != "name" && k != "sprite") fail(file, w + "." + k, "unknown key");
        }
        Accessory a;
        auto num = r.find("num");
        if (num == r.end() || !num->is_number_integer() || num->get<int64_t>() != int64_t(i))
            fail(file, w + ".num",
                 "expected " + std::to_string(i) + " (rows run 0, 1, 2, ... in order), got " +
                     (num == r.end() ? std::string("nothing") : engine::describeJson(*num)));
        a.num = static_cast<int>(i);
        a.name = text(file, r, "name", w);
        for (char c : a.name) {
            if (!(std::islower(static_cast<unsigned char>(c)) ||
                  std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
                fail(file, w + ".name", "expected a template suffix of a-z, 0-9 and _");
        }
        if (!names.insert(a.name).second) fail(file, w + ".name", "\"" + a.name + "\" used twice");
        a.sprite = text(file, r, "sprite", w);
        cat.accessories.push_back(a);
    }
    return cat;
}

Builder accessoryBuilder() {
    Builder b;
    b.name = "accessories";
    b.source = kSource;
    b.build = [b](const std::filesystem::path& assets) {
        const std::string header = generatedHeader(b);
        std::vector<BuiltFile> files;
        for (const Accessory& a : AccessoryCatalogue::read(assets).accessories) {
            std::string words = a.name;
            for (char& c : words) c = c == '_' ? ' ' : c;
            const std::string doc =
                "// Accessory " + std::to_string(a.num) + " (" + words +
                "): shown on a fighter when the menu chose it, removed\n// otherwise. A light "
                "body without colliders welded to the head; the fighter places it,\n// sets "
                "\"FixedJoint2D.connectedBody\" and adds the side's marker with num " +
                std::to_string(a.num) + ".\n";
            const Json t = {{"template", "accessory_" + a.name},
                            {"object",
                             {{"name", "Accessoire " + std::to_string(a.num)},
                              {"active", false},
                              {"components", Json::array({{{"type", "SpriteRenderer"},
                                                           {"sprite", a.sprite},
                                                           {"sortingLayer", "Fighters"},
                                                           {"sortingOrder", 12}},
                                                          {{"type", "Rigidbody2D"},
                                                           {"mass", 0.02},
                                                           {"inertia", 0.0005},
                                                           {"gravityScale", 0},
                                                           {"angularDrag", 0}},
                                                          {{"type", "FixedJoint2D"}},
                                                          {{"type", "Effacable"}}})}}}};
            files.push_back(
                {"templates/accessory_" + a.name + ".json", writeGenerated(header + doc, t)});
        }
        return files;
    };
    return b;
}

}  // namespace content
