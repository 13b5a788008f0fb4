#pragma once
#include <memory>
#include <string>

#include "engine/assets/Template.h"

namespace engine {

class Runtime;
class Scene;
class GameObject;
class Assets;

// Parses scene and template files and builds objects from them. Building happens while the
// runtime holds activation, so nothing wakes until the whole tree exists and every reference
// is bound; a failure removes what was built and throws LoadError.
class SceneLoader {
public:
    explicit SceneLoader(Runtime& runtime) : runtime_(runtime) {}

    std::unique_ptr<Scene> loadScene(const std::string& name);
    GameObject* instantiate(const Template& tmpl, Scene& scene, GameObject* parent);

    // Registers the Template and SceneDef loaders ("templates/*.json", "scenes/*.json").
    static void registerLoaders(Assets& assets);
    static std::shared_ptr<Template> parseTemplate(Assets& assets, const Json& j,
                                                   const std::string& file,
                                                   const std::string& name);
    static std::shared_ptr<SceneDef> parseScene(Assets& assets, const Json& j,
                                                const std::string& file, const std::string& name);

private:
    Runtime& runtime_;
};

}  // namespace engine
