#include "app/Program.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/QuitPage.h"
#include "app/ScreenGlue.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/StateDump.h"
#include "engine/EngineComponents.h"
#include "engine/EngineModules.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/DesktopHostConfig.h"
#include "engine/host/HostConfigError.h"
#include "engine/host/Platform.h"
#include "engine/reflect/JsonReader.h"
#include "engine/render/Presentation.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/launch/control/LaunchAutoPlay.h"
#include "game/match/settings/GameManager.h"

namespace app {
namespace {

constexpr const char* kStartScene = "Start";
constexpr int64_t kDefaultHeadlessFrames = 600;

std::filesystem::path settingsDirectory(const Options& o) {
    if (!o.settingsDir.empty()) return o.settingsDir;
    if (char* pref = SDL_GetPrefPath("ragduel", "ragduel")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path() / "settings";
}

// A demo plays with the player's settings as they are (sound, prizes owned) but must leave
// their progress as it found it: its prize draws and answers stay in memory. Without a store
// on disk it makes none.
std::unique_ptr<engine::SettingsStore> openSettings(const Options& o) {
    const std::filesystem::path dir = settingsDirectory(o);
    if (!o.demo) return engine::SettingsStore::open(dir);
    std::error_code ec;
    if (!std::filesystem::exists(dir / engine::SettingsStore::kFileName, ec)) {
        return engine::SettingsStore::inMemory();
    }
    return engine::SettingsStore::inMemoryCopy(*engine::SettingsStore::open(dir));
}

std::string deviceLanguage() {
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code;
}

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

struct Session {
    std::unique_ptr<engine::SettingsStore> settings;
    std::unique_ptr<engine::DesktopHost> host;
    std::unique_ptr<engine::Runtime> rt;
};

// The outputs asked for at exit; a file that could not be written fails the run (exit 1), so a
// caller never reads a stale or missing file as this run's result.
bool finish(engine::Runtime& rt, const Options& o) {
    bool ok = true;
    if (!o.screenshot.empty()) {
        auto* pres = rt.module<engine::Presentation>();
        bool written = false;
        try {
            written = pres && pres->lastFrameScreenshot(o.screenshot);
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "ragduel: --screenshot: not enough memory for a %dx%d frame\n",
                         o.width, o.height);
            ok = false;
            written = true;  // reported
        }
        if (!written) {
            std::fprintf(stderr, "ragduel: --screenshot: could not write %s\n",
                         o.screenshot.c_str());
            ok = false;
        }
    }
    if (!o.dump.empty() && !writeStateDump(rt, o.dump)) {
        std::fprintf(stderr, "ragduel: --dump: could not write %s\n", o.dump.c_str());
        ok = false;
    }
    return ok;
}

int run(const Options& o) {
    engine::registerEngineComponents();
    game::registerGameComponents();

    // Everything given on the command line is checked before the game starts.
    std::vector<ScriptEvent> script;
    if (!o.script.empty()) script = loadScript(o.script);
    auto kind = engine::Platform::parseKind(o.platform);
    engine::DesktopHostConfig defaults;
    defaults.openGame =
        engine::DesktopHostConfig::gameFromText(o.game).value_or(engine::OpenGame::Duel);
    engine::DesktopHostConfig hostConfig =
        o.hostFile.empty() ? defaults : engine::DesktopHostConfig::load(o.hostFile, defaults);

    Session s;
    s.settings = openSettings(o);
    s.host = std::make_unique<engine::DesktopHost>(hostConfig);
    auto assets = std::make_shared<engine::Assets>(
        o.assets.empty() ? engine::defaultAssetRoot() : std::filesystem::path(o.assets));
    engine::SceneLoader::registerLoaders(*assets);
    std::unique_ptr<engine::Clock> clock;
    if (o.headless) {
        clock = std::make_unique<engine::VirtualClock>();
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    auto* virtualClock = dynamic_cast<engine::VirtualClock*>(clock.get());
    s.rt = std::make_unique<engine::Runtime>(assets, std::move(clock));
    engine::Runtime& rt = *s.rt;
    rt.random().seed(
        o.hasSeed ? o.seed : (o.headless ? 0 : static_cast<uint64_t>(SDL_GetPerformanceCounter())));
    rt.setSettings(s.settings.get());
    rt.setHost(s.host.get());
    rt.setAndroid(kind && *kind == engine::PlatformKind::AndroidSim);
    rt.platform().setLanguage(o.lang.empty() ? deviceLanguage() : o.lang);
    if (o.demo) rt.platform().setFlag("demo");
    if (!o.date.empty()) {
        rt.platform().fixDate({std::stoi(o.date.substr(0, 4)), std::stoi(o.date.substr(5, 2)),
                               std::stoi(o.date.substr(8, 2))});
    }
    if (!o.headless) {
        rt.platform().setUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    }
    rt.input().setScreenSize(o.width, o.height);
    engine::installPhysics(rt);
    engine::PresentationOptions po;
    po.headless = o.headless;
    po.width = o.width;
    po.height = o.height;
    po.fontPath = o.font;
    engine::installPresentation(rt, po);
    connectScreenHooks(rt);

    // --demo goes straight to a fight: the menu scene creates the match settings object with
    // its defaults, then the fight scene loads on the next frame.
    // With --game launch the demo launches the doll again and again on the first course.
    const bool launchDemo = o.demo && o.scene.empty() && o.game == "launch";
    std::string first = o.scene.empty() ? (launchDemo ? "Main"
                                           : o.demo   ? "Menu"
                                                      : kStartScene)
                                        : o.scene;
    rt.loadSceneNow(first);
    if (launchDemo) {
        rt.createObject("LaunchAutoPlay")->addComponent<game::LaunchAutoPlay>();
    } else if (o.demo && o.scene.empty()) {
        if (o.healthBars) {
            if (auto* gm = rt.findObjectOfType<game::GameManager>()) gm->HealthBar = true;
        }
        rt.loadScene("duel");
    }
    // The host's part of start-up opens a game from the start-up scene; a chosen scene or a
    // demo has already opened one.
    if (first == kStartScene) s.host->startUp();

    ScriptPlayer player(std::move(script), rt.isAndroid());
    QuitPage quitPage;
    bool scriptDumpsOk = true;
    auto dumpTo = [&](const std::string& path) {
        if (!writeStateDump(rt, path)) {
            std::fprintf(stderr, "ragduel: dump: could not write %s\n", path.c_str());
            scriptDumpsOk = false;
        }
    };
    FrameLoop loop;
    loop.frames = o.frames ? *o.frames : (o.headless ? kDefaultHeadlessFrames : -1);
    loop.headless = o.headless;
    loop.virtualClock = virtualClock;
    loop.afterPoll = [&](int64_t f) { player.inject(rt, f); };
    loop.afterFrame = [&](int64_t f) {
        player.afterFrame(rt, f, dumpTo);
        quitPage.afterFrame(rt);
    };
    loop.idle = [] { SDL_Delay(50); };
    loop.run(rt);
    const bool outputsOk = finish(rt, o);
    return outputsOk && scriptDumpsOk ? 0 : 1;
}

}  // namespace

int runProgram(int argc, char** argv) {
    Options o;
    if (auto code = parseOptions(argc, argv, o)) return *code;
    if (!o.headless && !haveDisplay()) {
        std::fprintf(stderr,
                     "ragduel: no display to open a window on; use --headless, or run under "
                     "xvfb-run (xvfb-run -a ragduel)\n");
        return 1;
    }
    try {
        return run(o);
    } catch (const engine::LoadError& e) {
        std::fprintf(stderr, "%s\n", engine::printableLine(e.what()).c_str());
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s\n", engine::printableLine(e.what()).c_str());
    } catch (const engine::HostConfigError& e) {
        std::fprintf(stderr, "%s\n", engine::printableLine(e.what()).c_str());
    } catch (const std::filesystem::filesystem_error& e) {
        // A path the checks above let through (a settings directory that cannot be made, ...).
        std::fprintf(stderr, "ragduel: %s\n", engine::printableLine(e.what()).c_str());
    }
    return 2;
}

}  // namespace app
