/*
 * Counts the components a parsed file asks for, by group, and throws LoadError as soon as a group
 * passes its cap. limit() fills one table shared by the whole process and check() reads it, so a
 * cap set after a file was checked has no effect on that file. check() walks the object trees with
 * a Counter, which adds a template's stored totals wherever a node instantiates that template.
 */
#include "engine/assets/FileLimits.h"

#include <map>
#include <unordered_map>

#include "engine/assets/AssetError.h"
#include "engine/assets/Template.h"

namespace engine {
namespace {

struct Group {
    std::string name;
    int max = 0;
};

struct Table {
    std::vector<Group> groups;
    // Holds positions in groups, which stay valid because groups is appended to and not erased
    // from or reordered.
    std::map<std::string, size_t, std::less<>> byType;  // component type -> group index
};
Table& table() {
    static Table t;
    return t;
}

class Counter {
public:
    Counter(const Table& t, const std::string& file)
        : t_(t), file_(file), counts_(t.groups.size(), 0) {}

    void node(const NodeDef& n) {
        if (n.instanceOf) {
            // With a cap of 10, a template holding 4 of a group brings the count to 4, 8, then 12
            // over three instances, so the third throws with its own ".template" path.
            const std::vector<int>& inside = templateTotals(*n.instanceOf);
            for (size_t g = 0; g < inside.size(); ++g) add(g, inside[g], n.where + ".template");
        }
        for (const ComponentDef& c : n.components) {
            if (!c.type) continue;
            auto it = t_.byType.find(c.type->name);
            if (it != t_.byType.end()) add(it->second, 1, c.where);
        }
        for (const NodeDef& ch : n.children) node(ch);
    }

private:
    void add(size_t g, int n, const std::string& where) {
        if (n == 0) return;
        counts_[g] += n;
        if (counts_[g] > t_.groups[g].max) {
            throw LoadError(file_ + ": " + where + ": more than " +
                            std::to_string(t_.groups[g].max) + " " + t_.groups[g].name +
                            " in one file (templates it uses included)");
        }
    }

    // What one instance of a template adds. Templates were checked when they were parsed, so
    // their own totals are within the caps; only sums can pass them here.
    const std::vector<int>& templateTotals(const Template& t) {
        if (auto it = memo_.find(&t); it != memo_.end()) return it->second;
        Counter inner(t_, t.file);
        // The inner counter starts from the totals known so far and hands its own back, so a
        // template nested in several others is not walked again for each.
        inner.memo_ = memo_;
        inner.node(t.root);
        for (auto& [k, v] : inner.memo_) memo_.emplace(k, v);
        return memo_.emplace(&t, inner.counts_).first->second;
    }

    const Table& t_;
    const std::string& file_;
    std::vector<int> counts_;
    std::unordered_map<const Template*, std::vector<int>> memo_;
};

}  // namespace

void FileLimits::limit(std::string_view componentType, std::string group, int max) {
    Table& t = table();
    size_t index = t.groups.size();
    for (size_t i = 0; i < t.groups.size(); ++i) {
        if (t.groups[i].name == group) index = i;
    }
    // A group already in the table keeps its index, and the newest max then holds for the
    // component types registered under it earlier.
    if (index == t.groups.size()) t.groups.push_back({std::move(group), max});
    t.groups[index].max = max;
    t.byType[std::string(componentType)] = index;
}

void FileLimits::check(const std::vector<const NodeDef*>& roots, const std::string& file) {
    const Table& t = table();
    if (t.groups.empty()) return;
    Counter c(t, file);
    for (const NodeDef* r : roots) c.node(*r);
}

}  // namespace engine
