#include "tests/support/TestRuntime.h"

#include <random>

#include "engine/EngineComponents.h"
#include "engine/EngineModules.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioInstall.h"
#include "engine/core/Log.h"
#include "engine/render/Presentation.h"
#include "game/GameComponents.h"

namespace testing_support {

TestRuntime::TestRuntime(TestOptions options) {
    engine::registerEngineComponents();
    game::registerGameComponents();
    engine::Log::clear();
    engine::Log::setOutputEnabled(false);
    std::random_device rd;
    settingsDir_ = std::filesystem::temp_directory_path() /
                   ("ragduel-settings-" + std::to_string(rd()) + std::to_string(rd()));
    settings_ = engine::SettingsStore::open(settingsDir_);
    host_ = std::make_unique<engine::DesktopHost>();
    auto root = options.assetRoot.empty() ? engine::defaultAssetRoot() : options.assetRoot;
    auto assets = std::make_shared<engine::Assets>(root);
    engine::SceneLoader::registerLoaders(*assets);
    rt_ = std::make_unique<engine::Runtime>(assets, std::make_unique<engine::VirtualClock>());
    rt_->random().seed(options.seed);
    rt_->setSettings(settings_.get());
    rt_->setHost(host_.get());
    rt_->setAndroid(options.android);
    if (options.physics) engine::installPhysics(*rt_);
    if (options.presentation) {
        engine::PresentationOptions po;
        po.width = options.width;
        po.height = options.height;
        engine::installPresentation(*rt_, po);
    } else {
        // Without the presentation, scenes that name sprites and sounds still load, and audio
        // sources still keep their simulated state.
        engine::registerPresentationLoaders(*assets);
        engine::installAudio(*rt_, true);
    }
}

TestRuntime::~TestRuntime() {
    rt_.reset();
    host_.reset();
    settings_.reset();
    std::error_code ec;
    std::filesystem::remove_all(settingsDir_, ec);
    engine::Log::setOutputEnabled(true);
}

bool TestRuntime::logged(const std::string& text) const {
    for (auto& l : engine::Log::lines()) {
        if (l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace testing_support
