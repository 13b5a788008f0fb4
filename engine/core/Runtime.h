#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/core/PlatformServices.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/reflect/Codec.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

class Assets;
class SettingsStore;
class HostBridge;
class Template;
class ProjectSettings;

struct SceneLoadRecord {
    int64_t frame = 0;
    int64_t fixedStep = 0;
    std::string scene;
};

// The running game: the current scene and the objects that survive loads, the lifecycle,
// the frame loop, time, randomness, input and the platform services. One is current at a time
// (game code reaches it through Runtime::current()); tests make their own.
//
// Frame: input poll -> host messages -> 0..n fixed steps (starts, fixedUpdate, modules'
// fixedStep, fixed-step waits) -> starts, update -> timed continuations -> lateUpdate ->
// render -> end-of-frame waits -> deferred destroys.
class Runtime {
public:
    Runtime(std::shared_ptr<Assets> assets, std::unique_ptr<Clock> clock);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool hasCurrent();

    Time& time() { return time_; }
    Clock& clock() { return *clock_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Assets& assets() { return *assets_; }
    const ProjectSettings& project() const;
    SettingsStore* settings() const { return settings_; }
    void setSettings(SettingsStore* s) { settings_ = s; }
    HostBridge* host() const { return host_; }
    void setHost(HostBridge* h) { host_ = h; }
    bool isAndroid() const { return android_; }
    void setAndroid(bool on) { android_ = on; }
    PlatformServices& platform() { return platform_; }
    // Extra sections of the state dump, contributed by modules ("physics", "audio") and by
    // the game's process-wide static state ("statics", by class name).
    void addDumpSection(const std::string& name, std::function<Json()> fn) {
        dumpSections_[name] = std::move(fn);
    }
    const std::map<std::string, std::function<Json()>>& dumpSections() const {
        return dumpSections_;
    }
    static void addStatics(const std::string& className, std::function<Json()> fn);
    static const std::map<std::string, std::function<Json()>>& statics();
    // What the presentation layer offers to tools (scripts, the program): where an object
    // shows on screen, and capturing the frame being rendered.
    struct ScreenHooks {
        std::function<std::optional<Vec2>(GameObject&)> locate;  // window pixels, top-left
        std::function<void(const std::string&)> screenshot;      // capture this frame's render
        std::function<bool()> paused;                            // app in background / unfocused
    };
    ScreenHooks& screenHooks() { return screenHooks_; }
    // Set when the game asks to quit (or the window closes).
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // Modules, looked up by type.
    template <class M>
    M* addModule(std::unique_ptr<M> m) {
        M* raw = m.get();
        moduleIndex_[std::type_index(typeid(M))] = raw;
        modules_.push_back(std::move(m));
        return raw;
    }
    template <class M>
    M* module() const {
        auto it = moduleIndex_.find(std::type_index(typeid(M)));
        return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
    }

    // Scenes. loadScene replaces the current scene at the start of the next frame;
    // loadSceneNow does it at once (start-up, tests). Both throw LoadError on bad data.
    void loadScene(const std::string& name);
    void loadSceneNow(const std::string& name);
    Scene& scene() { return *scene_; }
    Scene& persistentScene() { return *persistent_; }
    const std::string& activeSceneName() const { return scene_->name(); }
    const std::vector<SceneLoadRecord>& sceneLoads() const { return sceneLoads_; }
    int64_t sceneFixedStep() const { return time_.fixedStepCount() - sceneStartStep_; }

    // Objects.
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    // Instantiates a template (its root keeps the template's active flag: an inactive
    // template comes out inactive and unawakened).
    GameObject* instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject* instantiate(const std::string& templateName, GameObject* parent = nullptr);
    void destroy(GameObject* obj);
    void destroy(GameObject* obj, float delaySeconds);
    void destroy(Component* c);
    void dontDestroyOnLoad(GameObject* obj);

    // Searches over the current scene, then the objects that survive loads.
    GameObject* find(std::string_view nameOrPath) const;  // active objects only
    GameObject* findWithTag(std::string_view tag) const;  // first active
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        firstObject([&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return false;
            found = g.getComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        firstObject([&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return false;
            for (auto& c : g.components()) {
                if (T* t = componentCast<T>(c.get())) out.push_back(t);
            }
            return false;
        });
        return out;
    }
    // Every object in hierarchy order: current scene first, then the persistent ones.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    // How many whole-tree walks (forEachObject, and the searches above built on it) ran since
    // start: what a look-up that could have been resolved once costs, made visible.
    uint64_t treeWalks() const { return treeWalks_; }
    // The same order, stopping at the first object `pred` accepts (null when none does).
    template <class P>
    GameObject* firstObject(P&& pred) const {
        ++treeWalks_;
        for (const Scene* s : {scene_.get(), persistent_.get()}) {
            for (GameObject* r : s->roots()) {
                if (GameObject* g = firstInTree(*r, pred)) return g;
            }
        }
        return nullptr;
    }

    // The frame. beginFrame polls the modules' devices; the caller may then inject input
    // (scripts) before runFrame. frame() does both.
    void beginFrame();
    void runFrame(double realDeltaSeconds);
    void frame(double realDeltaSeconds) {
        beginFrame();
        runFrame(realDeltaSeconds);
    }
    // Runs fixed steps without frames in between, for tests: each is a frame of exactly one
    // fixed step.
    void stepFixed(int steps);

    // While one exists, new objects do not wake: a tree is built whole, then activated.
    class ActivationHold {
    public:
        explicit ActivationHold(Runtime& rt) : rt_(rt) { ++rt_.holdActivation_; }
        ~ActivationHold() { --rt_.holdActivation_; }
        ActivationHold(const ActivationHold&) = delete;
        ActivationHold& operator=(const ActivationHold&) = delete;

    private:
        Runtime& rt_;
    };

    // Plumbing used by GameObject / Component.
    void componentAttached(Component& c);
    void objectActivationChanged(GameObject& obj);
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    void addTimer(Component& owner, std::string method, double delay, double rate,
                  std::function<void()> fn);
    void cancelTimers(const Component& owner, const std::string& method);
    bool hasTimer(const Component& owner, const std::string& method) const;
    void objectMoved(GameObject& obj, Scene& from, Scene& to);

private:
    mutable uint64_t treeWalks_ = 0;
    struct RoutineEntry;
    struct TimerEntry;
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double at;
    };

    template <class P>
    static GameObject* firstInTree(GameObject& g, P& pred) {
        if (pred(g)) return &g;
        for (Transform* ch : g.transform().children()) {
            if (GameObject* f = firstInTree(ch->gameObject(), pred)) return f;
        }
        return nullptr;
    }
    void doLoad(const std::string& name);
    void activate(GameObject& obj);
    void deactivate(GameObject& obj);
    void awakeAndEnable(GameObject& obj);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void runStarts();
    void runPass(uint8_t hook);
    void resumeRoutines(int kind);
    void runTimers();
    void flushDestroys();
    void destroyNow(GameObject& obj);
    void teardown(Scene& scene);
    void forget(Component& c);
    void enlist(Component& c);
    void compactHookLists();

    std::shared_ptr<Assets> assets_;
    std::unique_ptr<Clock> clock_;
    Time time_;
    Random random_;
    Input input_;
    SettingsStore* settings_ = nullptr;
    HostBridge* host_ = nullptr;
    bool android_ = false;
    bool quit_ = false;
    PlatformServices platform_;
    ScreenHooks screenHooks_;
    std::map<std::string, std::function<Json()>> dumpSections_;

    std::vector<std::unique_ptr<Module>> modules_;
    std::unordered_map<std::type_index, Module*> moduleIndex_;

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingLoad_;
    bool hasPendingLoad_ = false;
    std::vector<SceneLoadRecord> sceneLoads_;
    int64_t sceneStartStep_ = 0;

    // Awakened components per callback, in wake order; a slot turns null when its component
    // goes or turns out not to override that callback.
    std::vector<Component*> hookLists_[3];
    size_t hookNulls_[3] = {0, 0, 0};
    std::vector<Component*> pendingStart_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    int holdActivation_ = 0;  // >0 while a load or instantiate builds objects
    bool tearingDown_ = false;
    bool inFrame_ = false;

    friend class SceneLoader;
};

}  // namespace engine
