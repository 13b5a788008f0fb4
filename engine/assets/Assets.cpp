#include "engine/assets/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

Assets::Assets(std::filesystem::path root)
    : root_(std::move(root)), project_(ProjectSettings::defaults()) {
    auto file = root_ / "project.json";
    if (std::filesystem::exists(file)) project_ = ProjectSettings::load(file);
}

std::filesystem::path Assets::fileFor(const std::type_info& type, const std::string& name) const {
    auto it = loaders_.find(std::type_index(type));
    if (it == loaders_.end())
        throw LoadError(std::string("no loader for assets of type ") + type.name());
    std::filesystem::path rel(name);
    bool bad = name.empty() || rel.is_absolute() || name.find('\\') != std::string::npos;
    for (auto& part : rel) bad = bad || part == ".." || part == ".";
    if (bad) throw LoadError("asset name '" + name + "' is not a plain relative name");
    return root_ / it->second.folder / (name + it->second.extension);
}

bool Assets::exists(const std::type_info& type, const std::string& name) const {
    if (auto t = cache_.find(std::type_index(type)); t != cache_.end() && t->second.count(name))
        return true;
    try {
        return std::filesystem::is_regular_file(fileFor(type, name));
    } catch (const LoadError&) {
        return false;
    }
}

std::shared_ptr<const void> Assets::load(const std::type_info& type, const std::string& name) {
    auto& byName = cache_[std::type_index(type)];
    if (auto it = byName.find(name); it != byName.end()) return it->second;
    const std::string key = std::string(type.name()) + ":" + name;
    auto file = fileFor(type, name);
    if (!std::filesystem::is_regular_file(file)) {
        throw LoadError(file.string() + ": missing asset '" + name + "'");
    }
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        throw LoadError(file.string() + ": '" + name + "' includes itself");
    }
    loading_.push_back(key);
    std::shared_ptr<const void> asset;
    try {
        asset = loaders_.at(std::type_index(type)).fn(*this, file, name);
    } catch (...) {
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    cache_[std::type_index(type)][name] = asset;
    return asset;
}

Json Assets::readJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string() + ": cannot open");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return Json::parse(ss.str(), nullptr, true, true);
    } catch (const Json::parse_error& e) {
        // nlohmann names the byte; add the line so the user can find it.
        std::string text = ss.str();
        size_t byte = std::min<size_t>(e.byte, text.size());
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + byte, '\n'));
        throw LoadError(file.string() + ":" + std::to_string(line) + ": malformed JSON (" +
                        e.what() + ")");
    }
}

std::filesystem::path defaultAssetRoot() {
    if (const char* env = std::getenv("RAGDUEL_ASSETS")) return env;
    if (std::filesystem::exists("assets/project.json")) return "assets";
    return std::filesystem::path(RAGDUEL_SOURCE_DIR) / "assets";
}

}  // namespace engine
