/*
 * Parses the weapon catalogue from JSON, validating as it goes, and answers lookups on the result.
 * of registers a loader with the asset system and asks it for the table; that loader calls parse,
 * which has readRow check each row by itself and then checks uniqueness across rows. A violation
 * throws LoadError through Reader::fail, so a partly read catalogue is not returned. byIndex and
 * pooled hand out pointers into the catalogue's own rows, valid only while it lives.
 */
#include "game/match/loadout/WeaponCatalogue.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"

namespace game {
namespace {

using engine::Json;

// Reads one row's keys, each failure one line: file, JSON path, what was expected.
struct Reader {
    // Held by reference, so the string must outlive the Reader, as the parameter of parse does.
    const std::string& file;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw engine::LoadError(file + ": " + where + ": " + what);
    }
    const Json& need(const Json& o, const char* key, const std::string& where) const {
        // Callers run keys on the object first, so a value that is not an object is reported as
        // such and not as a missing key.
        auto it = o.find(key);
        if (it == o.end()) fail(where + "." + key, "missing");
        return *it;
    }
    std::string text(const Json& v, const std::string& where) const {
        if (!v.is_string() || v.get<std::string>().empty())
            fail(where, "expected a non-empty text, got " + engine::describeJson(v));
        return v.get<std::string>();
    }
    int integer(const Json& v, const std::string& where, int lo, int hi) const {
        // The range is tested on the 64-bit value, before narrowing, so a number too large for int
        // is refused instead of wrapping. A float such as 2.0 is refused too.
        if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi)
            fail(where, "expected an integer " + std::to_string(lo) + ".." + std::to_string(hi) +
                            ", got " + engine::describeJson(v));
        return v.get<int>();
    }
    void keys(const Json& o, const std::string& where,
              std::initializer_list<const char*> known) const {
        // Unknown keys are errors so that a misspelt optional key, such as "labelsize", is
        // reported instead of being ignored.
        if (!o.is_object()) fail(where, "expected an object, got " + engine::describeJson(o));
        for (auto& item : o.items()) {
            const std::string& k = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* n) { return k == n; }))
                fail(where + "." + k, "unknown key");
        }
    }
};

WeaponPart readPart(const Reader& r, const Json& j, const std::string& w) {
    r.keys(j, w, {"blue", "red", "on"});
    WeaponPart p;
    p.blue = r.text(r.need(j, "blue", w), w + ".blue");
    p.red = r.text(r.need(j, "red", w), w + ".red");
    // Since text refuses an empty string, an empty p.on can only mean that the key was absent.
    if (auto on = j.find("on"); on != j.end()) p.on = r.text(*on, w + ".on");
    return p;
}

// Fields are checked one after another and the first failure throws, so one load reports one
// problem.
WeaponEntry readRow(const Reader& r, const Json& j, const std::string& w, int expected) {
    r.keys(j, w,
           {"index", "name", "label", "labelSize", "controller", "position", "parts", "redShown",
            "pool", "set", "redSet"});
    WeaponEntry e;
    e.index = r.integer(r.need(j, "index", w), w + ".index", 1, 1 << 20);
    // The index must match the row's place in the list, which is what lets byIndex find a row by
    // subtraction: the third row has to say 3.
    if (e.index != expected)
        r.fail(w + ".index", "expected " + std::to_string(expected) +
                                 " (rows run 1, 2, 3, ... in order), got " +
                                 std::to_string(e.index));
    e.name = r.text(r.need(j, "name", w), w + ".name");
    for (char c : e.name) {
        // The casts matter because passing a negative char to islower or isdigit is undefined
        // behaviour.
        if (!(std::islower(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            r.fail(w + ".name",
                   "expected a template suffix of a-z, 0-9 and _, got \"" + e.name + "\"");
    }
    e.label = r.text(r.need(j, "label", w), w + ".label");
    // An absent labelSize stays 0; the range starts at 1, so the file cannot write that 0 itself.
    if (auto s = j.find("labelSize"); s != j.end())
        e.labelSize = r.integer(*s, w + ".labelSize", 1, 200);
    e.controller = r.text(r.need(j, "controller", w), w + ".controller");
    const Json& pos = r.need(j, "position", w);
    if (!pos.is_array() || pos.size() != 2 || !pos[0].is_number() || !pos[1].is_number())
        r.fail(w + ".position", "expected [x, y], got " + engine::describeJson(pos));
    e.position = {pos[0].get<double>(), pos[1].get<double>()};
    const Json& parts = r.need(j, "parts", w);
    if (!parts.is_array() || parts.empty() || parts.size() > 8)
        r.fail(w + ".parts", "expected a list of 1 to 8 parts, got " + engine::describeJson(parts));
    // Blue and Red names share one set, so a part whose two names are equal is refused as well.
    std::set<std::string> names;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string pw = w + ".parts[" + std::to_string(i) + "]";
        e.parts.push_back(readPart(r, parts[i], pw));
        for (const std::string& n : {e.parts.back().blue, e.parts.back().red}) {
            if (!names.insert(n).second) r.fail(pw, "object name \"" + n + "\" used twice");
        }
    }
    // The list is known to hold at least one part here, so front is valid. Later parts may leave
    // "on" out.
    if (e.parts.front().on.empty())
        r.fail(w + ".parts[0].on", "missing: the first part hangs on a fighter body");
    if (auto shown = j.find("redShown"); shown != j.end()) {
        // e.redShown is still empty at this point, so redObjects returns the Red names in part
        // order.
        std::vector<std::string> want = e.redObjects(), got;
        if (shown->is_array()) {
            // An entry that is not a string becomes an empty name, which no part can have, so the
            // comparison below fails. A value that is not a list leaves got empty and fails the
            // same way.
            for (auto& n : *shown) got.push_back(n.is_string() ? n.get<std::string>() : "");
        }
        // Sorted copies are compared, so the order is free but a missing, extra or repeated name
        // is refused: Red names A and B accept [B, A] but not [A, A]. The unsorted got is what
        // gets stored, keeping the file's order.
        std::vector<std::string> a = want, b = got;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b)
            r.fail(w + ".redShown", "expected the parts' Red names in some order, got " +
                                        engine::describeJson(*shown));
        e.redShown = got;
    }
    if (auto p = j.find("pool"); p != j.end()) {
        const std::string pw = w + ".pool";
        r.keys(*p, pw, {"blue", "red", "cleanUp"});
        // Once "pool" is present, all three of its keys are required.
        e.hasPool = true;
        e.pool.blue = r.text(r.need(*p, "blue", pw), pw + ".blue");
        e.pool.red = r.text(r.need(*p, "red", pw), pw + ".red");
        e.pool.cleanUp = r.integer(r.need(*p, "cleanUp", pw), pw + ".cleanUp", 1, 1 << 20);
    }
    // Only the outer shape of the overrides is checked; their paths and values are stored as read,
    // and an absent key leaves an empty object.
    for (const char* key : {"set", "redSet"}) {
        auto s = j.find(key);
        if (s == j.end()) continue;
        if (!s->is_object())
            r.fail(w + "." + key,
                   "expected an object of path: value, got " + engine::describeJson(*s));
        (std::string(key) == "set" ? e.set : e.redSet) = *s;
    }
    return e;
}

}  // namespace

std::vector<std::string> WeaponEntry::blueObjects() const {
    std::vector<std::string> out;
    for (auto& p : parts) out.push_back(p.blue);
    return out;
}

std::vector<std::string> WeaponEntry::redObjects() const {
    // An explicit order wins; readRow has already checked that it holds exactly the parts' Red
    // names.
    if (!redShown.empty()) return redShown;
    std::vector<std::string> out;
    for (auto& p : parts) out.push_back(p.red);
    return out;
}

std::shared_ptr<const WeaponCatalogue> WeaponCatalogue::parse(const Json& j,
                                                              const std::string& file) {
    Reader r{file};
    r.keys(j, "(top)", {"random", "weapons"});
    auto cat = std::make_shared<WeaponCatalogue>();
    cat->file_ = file;
    cat->random_ = r.text(r.need(j, "random", "(top)"), "random");
    const Json& rows = r.need(j, "weapons", "(top)");
    if (!rows.is_array() || rows.empty())
        r.fail("weapons", "expected a list of weapon rows, got " + engine::describeJson(rows));
    // These sets span the whole catalogue, whereas readRow sees only one row and can catch repeats
    // only inside it.
    std::set<std::string> names, objects;
    std::set<int> cleanUps;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string w = "weapons[" + std::to_string(i) + "]";
        WeaponEntry e = readRow(r, rows[i], w, static_cast<int>(i) + 1);
        if (!names.insert(e.name).second) r.fail(w + ".name", "\"" + e.name + "\" used twice");
        for (auto& p : e.parts) {
            for (const std::string& n : {p.blue, p.red}) {
                if (!objects.insert(n).second)
                    r.fail(w + ".parts", "object name \"" + n + "\" is another weapon's");
            }
        }
        // Only rows with a pool take part, as the default cleanUp of 0 would otherwise clash
        // between rows without one. Distinct values leave no ties for pooled to settle.
        if (e.hasPool && !cleanUps.insert(e.pool.cleanUp).second)
            r.fail(w + ".pool.cleanUp",
                   "another pool already has " + std::to_string(e.pool.cleanUp));
        // The row is moved from here, so checks that read e have to come before this line.
        cat->weapons_.push_back(std::move(e));
    }
    return cat;
}

const WeaponCatalogue& WeaponCatalogue::of(engine::Runtime& rt) {
    engine::Assets& assets = rt.assets();
    // Later calls find the loader in place and skip the registration.
    if (!assets.hasLoader(typeid(WeaponCatalogue))) {
        assets.registerLoader<WeaponCatalogue>(
            "data", ".json",
            [](engine::Assets&, const std::filesystem::path& f, const std::string&) {
                return WeaponCatalogue::parse(engine::Assets::readJson(f), f.string());
            });
    }
    return *assets.load<WeaponCatalogue>("weapons");
}

const WeaponEntry* WeaponCatalogue::byIndex(int index) const {
    if (index < 1 || index > count()) return nullptr;
    // Row 1 sits in slot 0. Index 0, the random choice, has no row and was answered with nullptr
    // above, so callers must pick a real index first.
    return &weapons_[static_cast<size_t>(index - 1)];
}

std::vector<const WeaponEntry*> WeaponCatalogue::pooled() const {
    std::vector<const WeaponEntry*> out;
    for (auto& e : weapons_) {
        if (e.hasPool) out.push_back(&e);
    }
    // Pools with cleanUp 30, 10 and 20 come out as 10, 20, 30, whatever their weapon indexes are.
    std::stable_sort(out.begin(), out.end(), [](const WeaponEntry* a, const WeaponEntry* b) {
        return a->pool.cleanUp < b->pool.cleanUp;
    });
    return out;
}

}  // namespace game
