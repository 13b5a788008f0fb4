#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/AssetError.h"
#include "engine/assets/ProjectSettings.h"

namespace engine {

class Assets;
// Builds an asset from its file; throws LoadError (one line) on bad data.
using AssetLoader = std::function<std::shared_ptr<const void>(
    Assets& assets, const std::filesystem::path& file, const std::string& name)>;

// Resources by name under the asset root: "fighter" of kind Template is
// <root>/templates/fighter.json. Each asset is loaded once and shared. Names never leave the
// asset root (no absolute paths, no "..").
class Assets {
public:
    // Reads <root>/project.json when present (LoadError on bad content).
    explicit Assets(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    const ProjectSettings& project() const { return project_; }
    void setProject(ProjectSettings p) { project_ = std::move(p); }

    template <class T>
    void registerLoader(const std::string& folder, const std::string& extension, AssetLoader fn) {
        loaders_[std::type_index(typeid(T))] = {folder, extension, std::move(fn)};
    }
    bool hasLoader(const std::type_info& type) const {
        return loaders_.count(std::type_index(type)) > 0;
    }

    template <class T>
    std::shared_ptr<const T> load(const std::string& name) {
        return std::static_pointer_cast<const T>(load(typeid(T), name));
    }
    std::shared_ptr<const void> load(const std::type_info& type, const std::string& name);
    bool exists(const std::type_info& type, const std::string& name) const;
    // The file an asset name maps to (LoadError for a name that would leave the root).
    std::filesystem::path fileFor(const std::type_info& type, const std::string& name) const;
    // Reads a whole file of JSON with comments (LoadError naming the file on failure).
    static Json readJson(const std::filesystem::path& file);

private:
    struct LoaderEntry {
        std::string folder, extension;
        AssetLoader fn;
    };
    std::filesystem::path root_;
    ProjectSettings project_;
    std::unordered_map<std::type_index, LoaderEntry> loaders_;
    // By type, then by name: a hit (every reload of a scene asks again) builds no key.
    std::unordered_map<std::type_index,
                       std::unordered_map<std::string, std::shared_ptr<const void>>>
        cache_;
    std::vector<std::string>
        loading_;  // names being loaded, to catch templates that nest in a loop
};

// The asset root of this build: $RAGDUEL_ASSETS, else ./assets, else the source tree's.
std::filesystem::path defaultAssetRoot();

}  // namespace engine
