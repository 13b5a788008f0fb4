#include "app/Program.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/QuitPage.h"
#include "app/ReplayRecorder.h"
#include "app/ReplaySetup.h"
#include "app/ReplayViewer.h"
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
#include "engine/input/Input.h"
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

// A replay runs with the options it was recorded with, whatever the command line says; only
// how it is shown (--headless, outputs) stays the caller's.
void applyReplay(const ReplaySetup& r, Options& o) {
    o.seed = r.seed;
    o.hasSeed = true;
    o.game = r.game;
    o.platform = r.platform;
    o.width = r.width;
    o.height = r.height;
    o.lang = r.lang;
    o.date = r.date;
    o.demo = r.demo;
    o.healthBars = r.healthBars;
    o.scene = r.scene;
    o.hostFile.clear();
}

engine::PlatformServices::Date dateOf(const std::string& yyyyMmDd) {
    return {std::stoi(yyyyMmDd.substr(0, 4)), std::stoi(yyyyMmDd.substr(5, 2)),
            std::stoi(yyyyMmDd.substr(8, 2))};
}

std::string dateText(engine::PlatformServices::Date d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

double wallSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

int run(Options o) {
    engine::registerEngineComponents();
    game::registerGameComponents();

    // Everything given on the command line is checked before the game starts.
    std::vector<ScriptEvent> script;
    if (!o.script.empty()) script = loadScript(o.script);
    const std::optional<ReplaySetup> replay = replaySetupOf(script);
    if (o.replayWindow && !replay)
        throw ScriptError(o.script + ":1: not a replay (its first line is \"0 replay 1\")");
    if (replay) applyReplay(*replay, o);
    auto kind = engine::Platform::parseKind(o.platform);
    engine::DesktopHostConfig defaults;
    defaults.openGame =
        engine::DesktopHostConfig::gameFromText(o.game).value_or(engine::OpenGame::Duel);
    engine::DesktopHostConfig hostConfig = defaults;
    std::optional<std::string> hostText;
    if (replay && replay->hostConfig) {
        hostText = replay->hostConfig;
        hostConfig =
            engine::DesktopHostConfig::parse(*hostText, o.script + ": option host", defaults);
    } else if (!o.hostFile.empty()) {
        hostConfig = engine::DesktopHostConfig::load(o.hostFile, defaults);
        std::ifstream in(o.hostFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        hostText = text.str();
    }
    // Windowed runs always record (F8 saves what came so far); a replay being watched does not.
    const bool recording = !o.record.empty() || (!o.headless && !replay);

    Session s;
    // A replay starts from the rows it carries and never touches the player's store.
    s.settings = replay ? engine::SettingsStore::inMemoryCopy(replay->settings) : openSettings(o);
    s.host = std::make_unique<engine::DesktopHost>(hostConfig);
    auto assets = std::make_shared<engine::Assets>(
        o.assets.empty() ? engine::defaultAssetRoot() : std::filesystem::path(o.assets));
    engine::SceneLoader::registerLoaders(*assets);
    std::unique_ptr<engine::Clock> clock;
    if (o.headless || replay) {
        clock = std::make_unique<engine::VirtualClock>();
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    auto* virtualClock = dynamic_cast<engine::VirtualClock*>(clock.get());
    s.rt = std::make_unique<engine::Runtime>(assets, std::move(clock));
    engine::Runtime& rt = *s.rt;
    const uint64_t seed =
        o.hasSeed ? o.seed : (o.headless ? 0 : static_cast<uint64_t>(SDL_GetPerformanceCounter()));
    rt.random().seed(seed);
    rt.setSettings(s.settings.get());
    rt.setHost(s.host.get());
    rt.setAndroid(kind && *kind == engine::PlatformKind::AndroidSim);
    rt.platform().setLanguage(o.lang.empty() ? deviceLanguage() : o.lang);
    if (o.demo) rt.platform().setFlag("demo");
    // A recording holds the date still through each frame and writes down when it changes, so
    // a run across midnight replays across midnight too.
    const bool followDate = recording && o.date.empty();
    if (followDate) o.date = dateText(engine::PlatformServices::systemUtcDate());
    if (!o.date.empty()) rt.platform().fixDate(dateOf(o.date));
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
    const size_t logBeforeDevices = engine::Log::lines().size();
    engine::installPresentation(rt, po);
    std::vector<std::pair<bool, std::string>> deviceLog;
    for (size_t i = logBeforeDevices; i < engine::Log::lines().size(); ++i) {
        const engine::LogLine& l = engine::Log::lines()[i];
        deviceLog.emplace_back(l.level == engine::LogLevel::Error, l.text);
    }
    if (replay) {
        for (const auto& [error, text] : replay->deviceLog) {
            if (error) {
                engine::Log::error(text);
            } else {
                engine::Log::info(text);
            }
        }
    }
    connectScreenHooks(rt);
    auto* pres = rt.module<engine::Presentation>();
    // The game's screen is the recorded one, whatever size the window came up with.
    if (replay) rt.input().setScreenSize(replay->width, replay->height);
    engine::Input unusedDevices;
    std::unique_ptr<ReplayViewer> viewer;
    if (replay && pres) {
        if (o.headless) {
            pres->detachDevices(&unusedDevices);
        } else {
            viewer = std::make_unique<ReplayViewer>(rt, *pres, *replay,
                                                    o.replayWindow
                                                        ? ReplayViewer::kShownSeconds
                                                        : std::numeric_limits<double>::infinity());
        }
    }

    std::optional<ReplayRecorder> recorder;
    if (recording) {
        ReplaySetup head;
        head.seed = seed;
        head.game = o.game;
        head.platform = o.platform;
        head.width = rt.input().screenWidth();
        head.height = rt.input().screenHeight();
        head.lang = rt.platform().language();
        head.date = o.date;
        head.demo = o.demo;
        head.healthBars = o.healthBars;
        head.scene = o.scene;
        head.hostConfig = hostText;
        head.settings = s.settings->entries();
        head.deviceLog = deviceLog;
        recorder.emplace(std::move(head));
    }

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
    double noticeUntil = -1;
    auto saveReplay = [&] {
        std::error_code ec;
        const std::filesystem::path dir = settingsDirectory(o);
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path path = std::filesystem::absolute(replayFileName(dir), ec);
        const bool ok = recorder->write(path);
        const std::string text =
            (ok ? "Replay saved: " : "Replay not saved, cannot write ") + path.string();
        // Not through the game's log: the replay of this run must not see a line it never had.
        std::fprintf(stderr, "ragduel: %s\n", text.c_str());
        pres->setNotice(text);
        noticeUntil = wallSeconds() + 4;
    };
    if (recorder) {
        rt.input().setObserver([&](const engine::InputEvent& e) { recorder->input(e); });
        player.onHostMessage = [&](const engine::InboundMessage& m) { recorder->hostMessage(m); };
        player.onError = [&](const std::string& text) { recorder->programError(text); };
    }
    FrameLoop loop;
    loop.frames = o.frames ? *o.frames : (o.headless ? kDefaultHeadlessFrames : -1);
    if (replay) {
        const auto n = static_cast<int64_t>(replay->steps.size());
        loop.frames = o.frames ? std::min(*o.frames, n) : n;
        loop.recordedStep = [n, &replay](int64_t f) -> std::optional<double> {
            return f < n ? replay->steps[static_cast<size_t>(f)] : std::nullopt;
        };
    }
    loop.headless = o.headless;
    loop.virtualClock = virtualClock;
    loop.beforePoll = [&](int64_t f) {
        if (recorder) {
            recorder->beginFrame(f);
            if (followDate) {
                const auto today = engine::PlatformServices::systemUtcDate();
                rt.platform().fixDate(today);
                recorder->date(today);
            }
        }
        if (viewer) viewer->beforeFrame(f);
    };
    loop.afterPoll = [&](int64_t f) {
        player.inject(rt, f);
        if (viewer) viewer->afterPoll(f);
    };
    loop.ranFrame = [&](int64_t, std::optional<double> step) {
        if (recorder) recorder->endFrame(step);
    };
    loop.afterFrame = [&](int64_t f) {
        player.afterFrame(rt, f, dumpTo);
        quitPage.afterFrame(rt);
        if (pres && !replay && pres->takeSaveReplayRequests() > 0 && recorder) saveReplay();
        if (pres && noticeUntil >= 0 && wallSeconds() > noticeUntil) {
            pres->setNotice("");
            noticeUntil = -1;
        }
    };
    loop.idle = [] { SDL_Delay(50); };
    loop.run(rt);
    rt.input().setObserver(nullptr);
    bool recordOk = true;
    if (!o.record.empty() && recorder && !recorder->write(o.record)) {
        std::fprintf(stderr, "ragduel: --record: could not write %s\n", o.record.c_str());
        recordOk = false;
    }
    const bool outputsOk = finish(rt, o);
    return outputsOk && scriptDumpsOk && recordOk ? 0 : 1;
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
