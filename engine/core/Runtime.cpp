/*
 * Drives the game frame by frame: it swaps scenes, wakes and destroys objects, and runs component
 * callbacks, coroutines and timers. A component that wakes goes into the hook lists and the start
 * queue; runStarts() starts it, and only then does runPass() call its updates. Destroys are only
 * marked and queued while callbacks run, and flushDestroys() deletes at the end of the frame,
 * which is why the lists here can hold raw pointers. Anything a callback might remove from a list
 * is nulled or flagged dead first and swept later, so the loops walk by index over a size taken at
 * the start. beginFrame() has to come before runFrame().
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Guard.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"

namespace engine {
namespace {
// The Runtime built last. The constructor overwrites it without looking, and the destructor clears
// it only if it still points to itself, so an older Runtime does not become current again when a
// newer one goes.
Runtime* gCurrent = nullptr;
// Deadlines come from float delays; a microsecond of slack keeps 0.1 s from meaning 0.1000001 s.
constexpr double kTimeSlack = 1e-6;
// Far above anything the game asks for (a few repeats of a fast timer after a long frame, a
// handful of destroy rounds when onDestroy destroys others).
constexpr int kMaxTimerRepeatsPerFrame = 1000;
constexpr int kMaxDestroyRounds = 8;
}  // namespace

// One running coroutine. The entry owns the handle: whoever destroys it also clears the field and
// sets dead, so that it is not destroyed twice.
struct Runtime::RoutineEntry {
    Routine::Handle handle;
    Component* owner = nullptr;
    // Expires with the owner, which shows that the raw owner pointer may no longer be followed.
    std::weak_ptr<void> token;
    WaitCondition::Kind kind = WaitCondition::Kind::None;
    // Compared with unscaled time for RealSeconds and with frame time for ScaledSeconds; the other
    // kinds ignore it.
    double deadline = 0;
    int64_t frame = 0;
    std::function<bool()> until;
    // Set instead of erasing the entry, since a loop further up the call stack may be indexing the
    // vector. The sweep in resumeRoutines() drops it.
    bool dead = false;
};

// One delayed or repeating call. If fn is empty, the owner's method is called by its name instead.
struct Runtime::TimerEntry {
    Component* owner = nullptr;
    std::weak_ptr<void> token;
    std::string method;
    std::function<void()> fn;
    double next = 0;
    // Zero or less means the timer fires once.
    double rate = 0;
    bool dead = false;
};

Runtime::Runtime(std::shared_ptr<Assets> assets, std::unique_ptr<Clock> clock)
    : assets_(std::move(assets)), clock_(std::move(clock)) {
    scene_ = std::make_unique<Scene>(*this, "");
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    gCurrent = this;
    platform_.setQuitHandler([this] { quit_ = true; });
}

Runtime::~Runtime() {
    // From here on objectActivationChanged() wakes nothing, even if an onDisable or onDestroy
    // callback switches an object on.
    tearingDown_ = true;
    teardown(*scene_);
    teardown(*persistent_);
    for (auto& r : routines_) {
        if (r->handle) r->handle.destroy();
    }
    routines_.clear();
    // Modules go after both scenes, so they still exist while the components' last callbacks run.
    modules_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

namespace {
// A local static is built on first use, so addStatics() also works from the initializers of
// globals in other source files, whatever order those run in.
std::map<std::string, std::function<Json()>>& staticsMap() {
    static std::map<std::string, std::function<Json()>> m;
    return m;
}
}  // namespace

void Runtime::addStatics(const std::string& className, std::function<Json()> fn) {
    staticsMap()[className] = std::move(fn);
}
const std::map<std::string, std::function<Json()>>& Runtime::statics() {
    return staticsMap();
}

Runtime& Runtime::current() {
    assert(gCurrent && "no runtime");
    return *gCurrent;
}
bool Runtime::hasCurrent() {
    return gCurrent != nullptr;
}

const ProjectSettings& Runtime::project() const {
    return assets_->project();
}

// ---- scenes ----------------------------------------------------------------------------

void Runtime::loadScene(const std::string& name) {
    // Only the name is kept, so of several calls before the next frame the last one wins.
    pendingLoad_ = name;
    hasPendingLoad_ = true;
}

void Runtime::loadSceneNow(const std::string& name) {
    // Drops a load that was still waiting, which would otherwise replace this scene at the next
    // beginFrame().
    hasPendingLoad_ = false;
    doLoad(name);
}

// Builds the new scene while the old one is still current, then tears the old one down, swaps and
// wakes the new roots. If the loader throws, the hold is released by its destructor and the old
// scene stays as it was.
void Runtime::doLoad(const std::string& name) {
    // Build first: a scene with bad data must not replace a working one half-way.
    std::unique_ptr<Scene> next;
    {
        ActivationHold hold(*this);
        next = SceneLoader(*this).loadScene(name);
    }
    for (auto& m : modules_) m->sceneUnloading(*this, *scene_);
    teardown(*scene_);
    scene_ = std::move(next);
    sceneLoads_.push_back({time_.frameCount(), time_.fixedStepCount(), name});
    // sceneFixedStep() counts from here, so it is 0 while the new scene's awake() callbacks run.
    sceneStartStep_ = time_.fixedStepCount();
    auto roots = scene_->roots();
    // Waking comes after the swap, so that a find() or createObject() inside awake() works on the
    // new scene. The roots were copied because those callbacks may add or remove some.
    for (GameObject* r : roots) objectActivationChanged(*r);
    for (auto& m : modules_) m->sceneLoaded(*this, *scene_);
}

// Empties a scene at once, without the destroy queue, in three steps: disable all that is active,
// call onDestroy with children before parents, then free the memory. Nothing is freed until the
// callbacks are done, so they can still reach other objects of the scene.
void Runtime::teardown(Scene& scene) {
    auto roots = scene.roots();
    for (GameObject* r : roots) {
        if (r->activeInHierarchy_) deactivate(*r);
    }
    std::function<void(GameObject&)> destroyAll = [&](GameObject& g) {
        for (Transform* ch : g.transform().children()) destroyAll(ch->gameObject());
        for (auto& c : g.components_) {
            // A component that never woke gets no onDestroy, which keeps awake and onDestroy
            // paired.
            if (c->awakened_) c->onDestroy();
            forget(*c);
        }
    };
    for (GameObject* r : roots) destroyAll(*r);
    // Both queues hold raw pointers, so entries of this scene must leave before the objects are
    // released below; flushDestroys() would otherwise follow freed memory.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [&](GameObject* g) { return &g->scene() == &scene; }),
                        destroyQueue_.end());
    componentDestroyQueue_.erase(
        std::remove_if(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                       [&](Component* c) { return &c->gameObject().scene() == &scene; }),
        componentDestroyQueue_.end());
    while (!scene.roots().empty()) {
        GameObject* r = scene.roots().front();
        // Children are released before their parent, from a copy of the child list, because the
        // parent and its list are gone after its own release.
        std::function<void(GameObject&)> releaseAll = [&](GameObject& g) {
            auto kids = g.transform().children();
            for (Transform* ch : kids) releaseAll(ch->gameObject());
            scene.release(&g);
        };
        releaseAll(*r);
    }
}

// ---- objects ---------------------------------------------------------------------------

GameObject* Runtime::createObject(const std::string& name, GameObject* parent) {
    Scene& s = parent ? parent->scene() : *scene_;
    GameObject* g = s.adopt(std::make_unique<GameObject>(s, name));
    if (parent) {
        g->transform().setParent(&parent->transform(), false);
    } else {
        s.addRoot(g);
        objectActivationChanged(*g);
    }
    return g;
}

GameObject* Runtime::instantiate(const std::string& templateName, GameObject* parent) {
    auto t = assets_->load<Template>(templateName);
    return instantiate(*t, parent);
}

GameObject* Runtime::instantiate(const Template& tmpl, GameObject* parent) {
    GameObject* root = nullptr;
    {
        // The hold is a counter, so holds nest: if this runs inside another load or instantiate,
        // the activation call below returns early and the outer builder wakes the tree later.
        ActivationHold hold(*this);
        root = SceneLoader(*this).instantiate(tmpl, parent ? parent->scene() : *scene_, parent);
    }
    objectActivationChanged(*root);
    return root;
}

void Runtime::destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    // Marks the whole subtree but queues only its top. A later destroy() of a child then returns
    // early, and the child goes together with its ancestor.
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.destroyed_ = true;
        for (Transform* ch : g.transform().children()) mark(ch->gameObject());
    };
    mark(*obj);
    destroyQueue_.push_back(obj);
}

void Runtime::destroy(GameObject* obj, float delaySeconds) {
    if (!obj) return;
    // A delay of zero or less still does not delete at once; the object joins the queue for the
    // end of the frame.
    if (delaySeconds <= 0) return destroy(obj);
    delayedDestroys_.push_back({obj, time_.frameTime() + delaySeconds});
}

void Runtime::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    componentDestroyQueue_.push_back(c);
}

void Runtime::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The whole tree moves, not just the given object, since a tree has to belong to a single
    // scene.
    GameObject* root = &obj->transform().root()->gameObject();
    // Without this check a second call would add the same root to the persistent scene twice.
    if (&root->scene() == persistent_.get()) return;
    Scene& from = root->scene();
    objectMoved(*root, from, *persistent_);
    persistent_->addRoot(root);
}

// Hands ownership of a subtree from one scene to the other, object by object. The objects keep
// their addresses, so pointers to them stay valid, and no lifecycle callback is called here.
void Runtime::objectMoved(GameObject& obj, Scene& from, Scene& to) {
    if (&from == &to) return;
    std::function<void(GameObject&)> move = [&](GameObject& g) {
        auto owned = from.release(&g);
        if (owned) to.adopt(std::move(owned));
        g.scene_ = &to;
        for (Transform* ch : g.transform().children()) move(ch->gameObject());
    };
    move(obj);
}

void Runtime::forEachObject(const std::function<void(GameObject&)>& fn) const {
    // The predicate refuses each object, so the search never stops early and visits the whole
    // tree.
    firstObject([&](GameObject& g) {
        fn(g);
        return false;
    });
}

GameObject* Runtime::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        // A leading slash only ties the search to the roots: "/UI/Panel" becomes "UI/Panel", which
        // gives root "UI" and child path "Panel". "/UI" leaves no second slash and so matches a
        // root alone, while plain "UI" matches at any depth.
        if (path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (const Scene* s : {scene_.get(), persistent_.get()}) {
            for (GameObject* r : s->roots()) {
                if (r->name != rootName) continue;
                GameObject* g =
                    slash == std::string_view::npos ? r : r->findChild(path.substr(slash + 1));
                // Root names may repeat, so a missing or inactive match moves on to the next root
                // instead of ending the search.
                if (g && g->activeInHierarchy()) return g;
            }
        }
        return nullptr;
    }
    return firstObject(
        [&](GameObject& g) { return g.activeInHierarchy() && g.name == nameOrPath; });
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    return firstObject([&](GameObject& g) { return g.activeInHierarchy() && g.tag == tag; });
}

std::vector<GameObject*> Runtime::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& g) {
        if (g.activeInHierarchy() && g.tag == tag) out.push_back(&g);
    });
    return out;
}

// ---- lifecycle -------------------------------------------------------------------------

void Runtime::componentAttached(Component& c) {
    if (holdActivation_ > 0 && !c.gameObject().awakened_) return;
    if (!c.gameObject().activeInHierarchy_) return;
    // Set before awake() runs, so that an activation triggered from inside it does not wake this
    // component a second time.
    c.awakened_ = true;
    enlist(c);
    pendingStart_.push_back(&c);
    c.awake();
    // Tested again after awake(), which may have disabled the component, switched off its object
    // or already led to onEnable.
    if (c.gameObject().activeInHierarchy_ && c.enabled_ && !c.enabledCalled_ && c.awakened_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

void Runtime::objectActivationChanged(GameObject& obj) {
    if (holdActivation_ > 0 && !obj.awakened_) return;
    GameObject* parent = obj.parentObject();
    bool want = obj.activeSelf_ && (!parent || parent->activeInHierarchy_) && !tearingDown_;
    // Makes the call safe to repeat: callbacks run only when the effective state really changes.
    // An object whose own flag is on stays off while its parent is inactive.
    if (want == obj.activeInHierarchy_) return;
    if (want) {
        activate(obj);
    } else {
        deactivate(obj);
    }
}

// Wakes all components of the object before enabling the first, so an onEnable can rely on its
// siblings' awake() having run. Children follow after their parent.
void Runtime::activate(GameObject& obj) {
    obj.activeInHierarchy_ = true;
    obj.awakened_ = true;
    // Indexes, not iterators: a callback may add components or children.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        // On a second activation awake() is not repeated and the component is not listed again; it
        // gets only its onEnable.
        if (c.awakened_) continue;
        c.awakened_ = true;
        enlist(c);
        pendingStart_.push_back(&c);
        c.awake();
    }
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        if (!obj.activeInHierarchy_) return;  // a callback deactivated it again
        Component& c = *obj.components_[i];
        if (c.awakened_ && c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.onEnable();
        }
    }
    auto kids = obj.transform().children();
    for (Transform* ch : kids) {
        GameObject& g = ch->gameObject();
        if (obj.activeInHierarchy_ && g.activeSelf_ && !g.activeInHierarchy_) activate(g);
    }
}

// Disables from the parent downwards. Routines and timers of the components are ended, not paused,
// so switching the object on again does not bring them back.
void Runtime::deactivate(GameObject& obj) {
    obj.activeInHierarchy_ = false;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.enabledCalled_) {
            // Cleared before the callback, so that an onDisable which deactivates the object again
            // does not call itself a second time.
            c.enabledCalled_ = false;
            c.onDisable();
        }
        stopRoutines(c);
        cancelTimers(c, "");
    }
    auto kids = obj.transform().children();
    for (Transform* ch : kids) {
        GameObject& g = ch->gameObject();
        if (g.activeInHierarchy_) deactivate(g);
    }
}

// Removes each raw pointer the hook lists, the start queue, routines and timers hold to a
// component. It has to run before the component is deleted.
void Runtime::forget(Component& c) {
    for (int h = 0; h < 3; ++h) {
        int slot = c.hookSlot_[h];
        if (slot >= 0 && slot < static_cast<int>(hookLists_[h].size()) &&
            hookLists_[h][slot] == &c) {
            // The slot is nulled rather than erased, because erasing would shift the slots stored
            // in other components and the index of a running pass.
            hookLists_[h][slot] = nullptr;
            ++hookNulls_[h];
        }
        c.hookSlot_[h] = -1;
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    stopRoutines(c);
    cancelTimers(c, "");
}

void Runtime::runStarts() {
    if (pendingStart_.empty()) return;
    // Nothing is deleted before the end of the frame, so the batch's pointers stay valid while
    // start() runs; components woken by a start() join pendingStart_ for the next pass.
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        if (!c) continue;
        if (!c->isActiveAndEnabled()) {
            // Goes back in the queue, so start() runs once, on the first pass that finds the
            // component active and enabled.
            pendingStart_.push_back(c);
            continue;
        }
        c->started_ = true;
        c->start();
    }
}

void Runtime::enlist(Component& c) {
    for (int h = 0; h < 3; ++h) {
        if (!(c.hooks_ & (1 << h))) continue;
        c.hookSlot_[h] = static_cast<int>(hookLists_[h].size());
        hookLists_[h].push_back(&c);
    }
}

void Runtime::runPass(uint8_t hook) {
    // Maps a hook bit to its list. enlist() tests 1 << h for the same lists, so the three hook
    // constants must stay the bits 1, 2 and 4 in this order.
    const int h = hook == Component::kFixedUpdate ? 0 : hook == Component::kUpdate ? 1 : 2;
    auto& list = hookLists_[h];
    const size_t n = list.size();  // components woken during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // The started_ test guarantees that start() comes before the first update. Disabled
        // components keep their slot and are merely skipped.
        if (!c || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        switch (hook) {
            case Component::kFixedUpdate:
                c->fixedUpdate();
                break;
            case Component::kUpdate:
                c->update();
                break;
            default:
                c->lateUpdate();
                break;
        }
        // The base callback clears its bit: this component has nothing to do here, ever.
        if (!(c->hooks_ & hook) && list[i] == c) {
            list[i] = nullptr;
            c->hookSlot_[h] = -1;
            ++hookNulls_[h];
        }
    }
}

// Runs only between passes, since it moves entries. It waits for at least 64 nulls that make up a
// quarter of the list: with 1000 entries, 100 nulls are left alone (400 < 1000) and 250 are
// removed.
void Runtime::compactHookLists() {
    for (int h = 0; h < 3; ++h) {
        auto& list = hookLists_[h];
        if (hookNulls_[h] < 64 || hookNulls_[h] * 4 < list.size()) continue;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        for (size_t i = 0; i < list.size(); ++i) list[i]->hookSlot_[h] = static_cast<int>(i);
        hookNulls_[h] = 0;
    }
}

// ---- routines and timers ---------------------------------------------------------------

void Runtime::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::error("Coroutine couldn't be started because the the game object '" +
                   owner.gameObject().name + "' is inactive!");
        h.destroy();
        return;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->handle = h;
    e->owner = &owner;
    e->token = owner.lifeToken();
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    // Runs at once up to its first wait, like a plain call.
    h.resume();
    if (raw->dead) return;
    if (h.done()) {
        h.destroy();
        raw->handle = {};
        raw->dead = true;
        return;
    }
    WaitCondition& w = h.promise().wait;
    raw->kind = w.kind;
    // Between frames the frame count already names the coming frame: "next frame" is that one.
    raw->frame = inFrame_ ? time_.frameCount() : time_.frameCount() - 1;
    raw->until = std::move(w.until);
    // The clock chosen here must match the one resumeRoutines() compares with for the same kind.
    raw->deadline = w.kind == WaitCondition::Kind::RealSeconds ? time_.unscaledTime() + w.seconds
                                                               : time_.frameTime() + w.seconds;
}

void Runtime::stopRoutines(const Component& owner) {
    for (auto& r : routines_) {
        if (!r->dead && r->owner == &owner) {
            r->dead = true;
            if (r->handle) r->handle.destroy();
            r->handle = {};
        }
    }
}

// Runs once per phase and resumes the routines whose wait belongs to it. A routine resumed in the
// NextFrame phase that then waits for EndOfFrame continues in the same frame, as that phase comes
// later. Routines started during the pass lie beyond n and wait for another one.
void Runtime::resumeRoutines(int kindInt) {
    using K = WaitCondition::Kind;
    const auto phase = static_cast<K>(kindInt);
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* r = routines_[i].get();
        if (r->dead || r->token.expired()) continue;
        bool ready = false;
        switch (r->kind) {
            case K::ScaledSeconds:
                ready = phase == K::NextFrame && time_.frameTime() + kTimeSlack >= r->deadline;
                break;
            case K::RealSeconds:
                ready = phase == K::NextFrame && time_.unscaledTime() + kTimeSlack >= r->deadline;
                break;
            case K::NextFrame:
            case K::None:
                // A routine that parks in frame 10 stores 10 and is resumed once the count reaches
                // 11. The kind None counts as one frame too.
                ready = phase == K::NextFrame && time_.frameCount() > r->frame;
                break;
            case K::EndOfFrame:
                ready = phase == K::EndOfFrame;
                break;
            case K::FixedStep:
                ready = phase == K::FixedStep;
                break;
            case K::Until:
                // The phase is tested first, so the condition is evaluated in this phase only, not
                // in each fixed step. An empty condition counts as met.
                ready = phase == K::NextFrame && (!r->until || r->until());
                break;
        }
        if (!ready) continue;
        Routine::Handle h = r->handle;
        h.resume();
        r = routines_[i].get();  // the vector may have grown
        if (r->dead) continue;
        if (h.done()) {
            h.destroy();
            r->handle = {};
            r->dead = true;
            continue;
        }
        WaitCondition& w = h.promise().wait;
        r->kind = w.kind;
        r->frame = time_.frameCount();
        r->until = std::move(w.until);
        r->deadline = w.kind == K::RealSeconds ? time_.unscaledTime() + w.seconds
                                               : time_.frameTime() + w.seconds;
    }
    // Sweeping waits until the loop is done with its indexes. Dead entries have already given up
    // their handle; for one whose owner has vanished, the handle is destroyed here.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::unique_ptr<RoutineEntry>& r) {
                                       if (!r->dead && r->token.expired()) {
                                           if (r->handle) r->handle.destroy();
                                           return true;
                                       }
                                       return r->dead;
                                   }),
                    routines_.end());
}

void Runtime::addTimer(Component& owner, std::string method, double delay, double rate,
                       std::function<void()> fn) {
    auto t = std::make_unique<TimerEntry>();
    t->owner = &owner;
    t->token = owner.lifeToken();
    t->method = std::move(method);
    t->fn = std::move(fn);
    // A negative delay counts as zero. Such a timer fires at the next runTimers(), which is still
    // this frame if timers have not run yet.
    t->next = time_.frameTime() + std::max(0.0, delay);
    t->rate = rate;
    timers_.push_back(std::move(t));
}

void Runtime::cancelTimers(const Component& owner, const std::string& method) {
    for (auto& t : timers_) {
        // An empty method name matches all timers of the owner. Entries are only flagged, so a
        // callback may cancel its own timer while runTimers() is in the loop.
        if (t->owner == &owner && (method.empty() || t->method == method)) t->dead = true;
    }
}

bool Runtime::hasTimer(const Component& owner, const std::string& method) const {
    for (auto& t : timers_) {
        if (!t->dead && t->owner == &owner && (method.empty() || t->method == method)) return true;
    }
    return false;
}

void Runtime::runTimers() {
    const double now = time_.frameTime();
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        TimerEntry* t = timers_[i].get();
        int repeats = 0;
        while (!t->dead && !t->token.expired() && now + kTimeSlack >= t->next) {
            // The count is compared before it is raised, so 1000 calls go through and the next one
            // due trips the limit.
            if (repeats++ == kMaxTimerRepeatsPerFrame) {
                // What is left is dropped: the next due time moves past this frame.
                guard::limitReached("Runtime: timer repeats in one frame",
                                    std::string(t->owner->typeName()) + "." + t->method);
                if (t->rate > 0) t->next = now + t->rate;
                break;
            }
            if (t->rate > 0) {
                // Advances from the due time, not from now, so late frames cause no drift. With
                // next 1.0, rate 0.1 and now 1.35 it fires for 1.0, 1.1, 1.2 and 1.3, and next
                // ends at 1.4. This happens before the call, so the callback sees the timer's new
                // state.
                t->next += t->rate;
            } else {
                t->dead = true;
            }
            if (t->fn) {
                t->fn();
            } else if (!t->owner->callMethod(t->method)) {
                Log::error("Trying to Invoke method: " + std::string(t->owner->typeName()) + "." +
                           t->method + " couldn't be called.");
                // Ends a repeating timer as well, so a missing method is reported once and not at
                // each repeat.
                t->dead = true;
            }
            t = timers_[i].get();
        }
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<TimerEntry>& t) {
                                     return t->dead || t->token.expired();
                                 }),
                  timers_.end());
}

// ---- destroys --------------------------------------------------------------------------

void Runtime::flushDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (time_.frameTime() + kTimeSlack >= delayedDestroys_[i].at) {
            // Objects that come due join the queue emptied below, so they go in this same frame.
            destroy(delayedDestroys_[i].obj.get());
            delayedDestroys_.erase(delayedDestroys_.begin() + i);
        } else {
            ++i;
        }
    }
    // Destroying can queue more (onDestroy may destroy others); loop until quiet. What is still
    // queued after the last round goes at the end of the next frame.
    for (int round = 0; !destroyQueue_.empty() || !componentDestroyQueue_.empty(); ++round) {
        if (round == kMaxDestroyRounds) {
            guard::limitReached(
                "Runtime: destroy rounds in one frame",
                std::to_string(destroyQueue_.size() + componentDestroyQueue_.size()) +
                    " destroys left for the next frame");
            break;
        }
        // The queue is taken over before the walk because the callbacks may push to it; what they
        // add is handled in the next round.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            GameObject& g = c->gameObject();
            if (g.destroyed_) continue;  // goes with its object
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (c->awakened_) c->onDestroy();
            // Must come before the erase below, which deletes the component while the lists would
            // still point to it.
            forget(*c);
            auto& list = g.components_;
            list.erase(
                std::remove_if(list.begin(), list.end(),
                               [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                list.end());
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Destroying one entry can release another one's object, for example one that was moved
        // beneath it after being queued. The null test below skips those.
        std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
        for (auto& r : refs) {
            if (GameObject* g = r.get()) destroyNow(*g);
        }
    }
}

// Disables the subtree, calls onDestroy with children first, unlinks it from its parent and only
// then frees it, so callbacks never meet a half-deleted tree.
void Runtime::destroyNow(GameObject& obj) {
    if (obj.activeInHierarchy_) deactivate(obj);
    std::function<void(GameObject&)> callDestroy = [&](GameObject& g) {
        for (Transform* ch : g.transform().children()) callDestroy(ch->gameObject());
        for (auto& c : g.components_) {
            if (c->awakened_) c->onDestroy();
            forget(*c);
        }
    };
    callDestroy(obj);
    Scene& s = obj.scene();
    if (Transform* p = obj.transform().parent()) {
        auto& sib = const_cast<std::vector<Transform*>&>(p->children());
        // The parent lives on, so its child list must not keep a pointer to the transform freed
        // below.
        sib.erase(std::remove(sib.begin(), sib.end(), &obj.transform()), sib.end());
    }
    std::function<void(GameObject&)> releaseAll = [&](GameObject& g) {
        auto kids = g.transform().children();
        for (Transform* ch : kids) releaseAll(ch->gameObject());
        auto owned = s.release(&g);  // deleted here
    };
    releaseAll(obj);
}

// ---- the frame -------------------------------------------------------------------------

void Runtime::beginFrame() {
    inFrame_ = true;
    journal::setFrame(time_.frameCount());
    if (hasPendingLoad_) {
        // Cleared before loading, so that a load that throws is not tried again each frame and a
        // loadScene() made by the new scene's awake() is kept for the next frame.
        hasPendingLoad_ = false;
        doLoad(pendingLoad_);
    }
    input_.newFrame();
    for (auto& m : modules_) m->beginFrame(*this);
}

void Runtime::runFrame(double realDelta) {
    using K = WaitCondition::Kind;
    if (host_) {
        host_->deliverPending([this](const InboundMessage& msg) {
            // The host names its receiver exactly, never as a path: "Ads/" is not "Ads".
            GameObject* g = nullptr;
            forEachObject([&](GameObject& o) {
                if (!g && o.activeInHierarchy() && o.name == msg.object) g = &o;
            });
            if (!g) return false;
            for (auto& c : g->components()) {
                auto it = c->hostMethods().find(msg.method);
                // The first component that knows the method and is active and enabled takes the
                // message; false tells the bridge that no one did.
                if (it != c->hostMethods().end() && c->isActiveAndEnabled()) {
                    it->second(msg.text);
                    return true;
                }
            }
            return false;
        });
    }
    time_.beginFrame(realDelta);
    while (time_.takeFixedStep()) {
        input_.setInFixedStep(true);
        // Repeated in each fixed step and again before update, so components woken in between are
        // started in time for the next pass.
        runStarts();
        runPass(Component::kFixedUpdate);
        const float dt = time_.fixedDeltaTime();
        for (auto& m : modules_) m->fixedStep(*this, dt);
        resumeRoutines(static_cast<int>(K::FixedStep));
        input_.setInFixedStep(false);
        input_.fixedStepDone();
        time_.endFixedStep();
    }
    runStarts();
    runPass(Component::kUpdate);
    resumeRoutines(static_cast<int>(K::NextFrame));
    runTimers();
    runPass(Component::kLateUpdate);
    for (auto& m : modules_) m->render(*this);
    resumeRoutines(static_cast<int>(K::EndOfFrame));
    // Comes after the last callbacks of the frame, as pointers held by the passes above must stay
    // valid until then. Compaction follows because destroying leaves new nulls in the hook lists.
    flushDestroys();
    compactHookLists();
    time_.endFrame();
    inFrame_ = false;
}

void Runtime::stepFixed(int steps) {
    for (int i = 0; i < steps; ++i) {
        // Dividing by the time scale cancels the scaling: a step of 0.02 at scale 0.5 passes 0.04
        // of real time. A scale of 0 is replaced by 1 to avoid dividing by zero.
        const double scale = time_.timeScale() > 0 ? time_.timeScale() : 1.0;
        frame(time_.fixedDeltaTime() / scale);
    }
}

}  // namespace engine
