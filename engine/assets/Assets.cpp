#include "engine/assets/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/reflect/JsonReader.h"

namespace engine {
namespace {
// What one name may be: a file name on the file systems we run on is at most 255 bytes.
constexpr std::size_t kMaxFileName = 255;
constexpr std::size_t kMaxAssetName = 1024;
}  // namespace

Assets::Assets(std::filesystem::path root)
    : root_(std::move(root)), project_(ProjectSettings::defaults()) {
    auto file = root_ / "project.json";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) project_ = ProjectSettings::load(file);
}

std::filesystem::path Assets::fileFor(const std::type_info& type, const std::string& name) const {
    auto it = loaders_.find(std::type_index(type));
    if (it == loaders_.end())
        throw LoadError(std::string("no loader for assets of type ") + type.name());
    std::filesystem::path rel(name);
    bool bad = name.empty() || rel.is_absolute() || name.find('\\') != std::string::npos;
    bool tooLong = name.size() > kMaxAssetName;
    for (auto& part : rel) {
        bad = bad || part == ".." || part == ".";
        tooLong = tooLong || part.native().size() + it->second.extension.size() > kMaxFileName;
    }
    if (bad || tooLong) {
        throw LoadError("asset name '" + printableLine(name, 60) + "' " +
                        (bad ? "is not a plain relative name" : "is too long for a file name"));
    }
    return root_ / it->second.folder / (name + it->second.extension);
}

bool Assets::exists(const std::type_info& type, const std::string& name) const {
    if (auto t = cache_.find(std::type_index(type)); t != cache_.end() && t->second.count(name))
        return true;
    try {
        std::error_code ec;
        return std::filesystem::is_regular_file(fileFor(type, name), ec);
    } catch (const LoadError&) {
        return false;
    }
}

std::shared_ptr<const void> Assets::load(const std::type_info& type, const std::string& name) {
    auto& byName = cache_[std::type_index(type)];
    if (auto it = byName.find(name); it != byName.end()) return it->second;
    const std::string key = std::string(type.name()) + ":" + name;
    auto file = fileFor(type, name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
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
        return readJsonText(ss.str());
    } catch (const JsonReadError& e) {
        throw LoadError(jsonErrorLine(file.string(), e));
    }
}

std::filesystem::path defaultAssetRoot() {
    if (const char* env = std::getenv("RAGDUEL_ASSETS")) return env;
    std::error_code ec;
    if (std::filesystem::exists("assets/project.json", ec)) return "assets";
    return std::filesystem::path(RAGDUEL_SOURCE_DIR) / "assets";
}

}  // namespace engine
