#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/host/DesktopHost.h"
#include "engine/storage/SettingsStore.h"

namespace testing_support {

struct TestOptions {
    std::filesystem::path assetRoot;  // empty: the game's own assets
    bool physics = true;
    bool presentation = false;       // headless rendering, UI, input devices, audio
    int width = 1280, height = 720;  // the offscreen screen, with the presentation
    bool android = false;
    uint64_t seed = 1;
};

// The headless harness for engine and game tests: virtual clock, a settings store in a temp
// directory, the recording desktop host, and the log captured (and cleared) per test.
class TestRuntime {
public:
    explicit TestRuntime(TestOptions options = {});
    ~TestRuntime();

    engine::Runtime& rt() { return *rt_; }
    engine::DesktopHost& host() { return *host_; }
    engine::SettingsStore& settings() { return *settings_; }
    const std::filesystem::path& settingsDir() const { return settingsDir_; }

    void load(const std::string& scene) { rt_->loadSceneNow(scene); }
    // One frame of 1/60 s, the headless frame length.
    void frame() { rt_->frame(1.0 / 60.0); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames of exactly one fixed step each.
    void steps(int n) { rt_->stepFixed(n); }
    engine::GameObject* find(const std::string& name) { return rt_->find(name); }
    template <class T>
    T* component(const std::string& objectName) {
        engine::GameObject* g = rt_->find(objectName);
        return g ? g->getComponent<T>() : nullptr;
    }
    // True when some captured log line contains `text`.
    bool logged(const std::string& text) const;

private:
    std::filesystem::path settingsDir_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::DesktopHost> host_;
    std::unique_ptr<engine::Runtime> rt_;
};

}  // namespace testing_support
