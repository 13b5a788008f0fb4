/*
 * Writes a JSON value as readable text under a given header. writeGenerated starts the recursion
 * in dumpCompact, which prints small flat objects and flat arrays on one line and breaks the rest
 * over indented lines. Keys are sorted by a fixed ranking, so equal content gives equal text.
 */
#include "tools/content/JsonWriter.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace content {

namespace {

using engine::Json;

// Keys in the order a person reads an object by: what it is first, its parts last.
int keyRank(const std::string& k) {
    static const char* order[] = {"template", "object",   "type",     "name",  "tag",  "layer",
                                  "active",   "position", "rotation", "scale", "size", "pivot"};
    for (int i = 0; i < 12; ++i) {
        if (k == order[i]) return i;
    }
    if (k == "components") return 100;
    if (k == "children") return 101;
    // Keys without a rank of their own sit between the listed ones and the two lists of parts.
    return 50;
}

// True when nothing inside is an object: [[1, 2], [3, 4]] is flat, while an array holding one
// object is not.
bool flat(const Json& j) {
    if (!j.is_structured()) return true;
    for (auto& v : j) {
        if (v.is_structured() && !(v.is_array() && flat(v))) return false;
    }
    return true;
}

std::vector<std::string> orderedKeys(const Json& j) {
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        int ra = keyRank(a), rb = keyRank(b);
        // Equal ranks fall back to the alphabet.
        return ra != rb ? ra < rb : a < b;
    });
    return keys;
}

// nlohmann writes arrays without spaces; keep the house style "[x, y]".
std::string spaced(const std::string& line) {
    std::string out;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        out += c;
        // Quotes toggle the string state unless a backslash precedes them, so commas inside texts
        // get no space added.
        if (c == '"' && (i == 0 || line[i - 1] != '\\')) inString = !inString;
        if (!inString && c == ',' && i + 1 < line.size() && line[i + 1] != ' ') out += ' ';
    }
    return out;
}

void dumpCompact(std::ostream& os, const Json& j, int indent) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    if (j.is_object()) {
        auto keys = orderedKeys(j);
        if (keys.empty()) {
            os << "{}";
            return;
        }
        std::string line = "{ ";
        for (size_t i = 0; i < keys.size(); ++i) {
            line += Json(keys[i]).dump() + ": " + j[keys[i]].dump(-1, ' ', false);
            if (i + 1 < keys.size()) line += ", ";
        }
        line += " }";
        // Both conditions must hold: an object holding another object is broken up even if it
        // would fit.
        if (flat(j) && line.size() + static_cast<size_t>(indent) < 100) {
            os << spaced(line);
            return;
        }
        os << "{\n";
        for (size_t i = 0; i < keys.size(); ++i) {
            os << inner << Json(keys[i]).dump() << ": ";
            dumpCompact(os, j[keys[i]], indent + 2);
            os << (i + 1 < keys.size() ? ",\n" : "\n");
        }
        os << pad << "}";
    } else if (j.is_array()) {
        // Flat arrays stay on one line however long they are.
        if (flat(j)) {
            os << "[";
            for (size_t i = 0; i < j.size(); ++i) os << (i ? ", " : "") << j[i].dump();
            os << "]";
            return;
        }
        os << "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            os << inner;
            dumpCompact(os, j[i], indent + 2);
            os << (i + 1 < j.size() ? ",\n" : "\n");
        }
        os << pad << "]";
    } else {
        os << j.dump();
    }
}

}  // namespace

std::string writeGenerated(const std::string& header, const Json& j) {
    std::ostringstream os;
    os << header;
    // Keeps a header without a final line break from running into the JSON.
    if (!header.empty() && header.back() != '\n') os << "\n";
    dumpCompact(os, j, 0);
    os << "\n";
    return os.str();
}

}  // namespace content
