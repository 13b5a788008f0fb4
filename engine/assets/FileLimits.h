#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NodeDef;

// Caps on what one scene or template file may ask for, counted by group ("colliders",
// "joints") over its objects and the contents of the templates it instantiates. An engine
// module names the groups of its component types once at start-up; a file over a cap is
// refused when it is parsed, before anything of it is built.
class FileLimits {
public:
    static void limit(std::string_view componentType, std::string group, int max);
    // Throws LoadError naming the file, the JSON path where the count passed the cap, and the
    // cap itself.
    static void check(const std::vector<const NodeDef*>& roots, const std::string& file);
};

}  // namespace engine
