#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

class Template;

// A component of a parsed object: its type and the field values, already checked.
struct ComponentDef {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::string where;  // JSON path, for errors found when references are bound
    std::vector<std::pair<const FieldInfo*, Json>> fields;
};

// One change an instance makes inside its template: "Tete/skinad.Player1": false.
struct OverrideDef {
    std::string where;
    std::string objectPath;  // below the instance root; "" is the root
    std::string property;    // active, name, tag, layer, position, rotation, scale; or ""
    const ComponentType* type = nullptr;
    int componentIndex = 0;  // Comp[1].field picks the second of that type
    const FieldInfo* field = nullptr;
    Json value;
};

// A parsed object of a scene or template file. Parsing checks everything that can be checked
// without building (keys, types, field values, assets); references are checked when built.
struct NodeDef {
    std::string where;
    std::string name;
    std::string id;
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 position{}, scale{1, 1, 1};
    float rotation = 0;
    bool hasName = false, hasTag = false, hasLayer = false, hasActive = false;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    std::shared_ptr<const Template> instanceOf;
    std::string templateName;
    std::vector<OverrideDef> overrides;
    std::vector<ComponentDef> components;
    std::vector<NodeDef> children;
};

// A template (prefab) file, parsed once and instantiated many times.
class Template {
public:
    std::string name;
    std::string file;
    NodeDef root;
};

// A scene file, parsed once (round restarts reload the same scene).
class SceneDef {
public:
    std::string name;
    std::string file;
    std::vector<NodeDef> roots;
};

}  // namespace engine
