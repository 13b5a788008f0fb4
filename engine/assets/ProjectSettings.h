#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

namespace engine {

// assets/project.json: layer numbers and names, tags, sorting layers, the collision matrix and
// the physics settings.
class ProjectSettings {
public:
    // Throws LoadError with one line naming the file and the JSON path.
    static ProjectSettings load(const std::filesystem::path& file);
    static ProjectSettings parse(const Json& j, const std::string& file);
    static ProjectSettings defaults();

    const std::string& layerName(int layer) const { return layerNames_.at(layer & 31); }
    int layerByName(std::string_view name) const;  // -1 when unknown
    // Mask of layers a layer's colliders meet, from the matrix (before run-time changes).
    uint32_t collisionMask(int layer) const { return matrix_.at(layer & 31); }
    bool layersCollide(int a, int b) const { return (matrix_.at(a & 31) >> (b & 31)) & 1u; }
    bool hasTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return tags_; }
    int sortingLayerIndex(std::string_view name) const;  // -1 when unknown
    const std::vector<std::string>& sortingLayers() const { return sortingLayers_; }
    Vec2 gravity() const { return gravity_; }
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    // Other sections (for layers with settings of their own: "render", "audio", ...).
    const Json& section(const std::string& name) const;

private:
    std::array<std::string, 32> layerNames_;
    std::array<uint32_t, 32> matrix_{};
    std::vector<std::string> tags_;
    std::vector<std::string> sortingLayers_;
    Vec2 gravity_{0, -9.81f};
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    Json raw_ = Json::object();
};

}  // namespace engine
