#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using engine::GameObject;
using testing_support::Recorder;
using testing_support::TempAssets;
using testing_support::TestRuntime;
using Events = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::registerOnce();
        Recorder::events().clear();
        assets.writeScene("a", R"({ "scene": "a", "objects": [
            { "name": "P", "components": [ { "type": "Recorder" } ],
              "children": [ { "name": "C", "components": [ { "type": "Recorder" },
                                                           { "type": "Recorder", "enabled": false, "label": "Cd" } ] },
                            { "name": "Off", "active": false, "components": [ { "type": "Recorder" } ] } ] },
            { "name": "Q", "components": [ { "type": "Recorder" } ] } ] })");
        assets.writeScene("b", R"({ "scene": "b", "objects": [
            { "name": "B1", "components": [ { "type": "Recorder" } ] } ] })");
        assets.writeTemplate("thing", R"({ "template": "thing", "object":
            { "name": "Thing", "active": false, "components": [ { "type": "Recorder" } ],
              "children": [ { "name": "Kid", "components": [ { "type": "Recorder" } ] } ] } })");
    }
    Events take() {
        Events e = Recorder::events();
        Recorder::events().clear();
        return e;
    }
    TempAssets assets;
};

TEST_F(Lifecycle, LoadWakesEveryObjectBeforeAnyStartAndSkipsInactive) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("a");
    // awake reaches the disabled behaviour too; onEnable only the enabled ones; the inactive
    // child gets nothing.
    EXPECT_EQ(take(), (Events{"awake:P", "onEnable:P", "awake:C", "awake:Cd", "onEnable:C",
                              "awake:Q", "onEnable:Q"}));
    t.frame();
    EXPECT_EQ(take(), (Events{"start:P", "start:C", "start:Q"}));
    t.find("C")->getComponents<Recorder>()[1]->setEnabled(true);
    EXPECT_EQ(take(), (Events{"onEnable:Cd"}));
    t.frame();
    EXPECT_EQ(take(), (Events{"start:Cd"}));
}

TEST_F(Lifecycle, ReactivationEnablesAgainWithoutSecondAwake) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("a");
    t.frame();
    take();
    GameObject* p = t.find("P");
    p->setActive(false);
    EXPECT_EQ(take(), (Events{"onDisable:P", "onDisable:C"}));
    EXPECT_EQ(t.find("C"), nullptr) << "find by name sees active objects only";
    p->setActive(true);
    EXPECT_EQ(take(), (Events{"onEnable:P", "onEnable:C"}));
    p->transform().find("Off")->gameObject().setActive(true);
    EXPECT_EQ(take(), (Events{"awake:Off", "onEnable:Off"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("a");
    t.frame();
    take();
    GameObject* q = t.find("Q");
    engine::Ref<GameObject> ref = q;
    t.rt().destroy(q);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(take().empty());
    t.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(take(), (Events{"onDisable:Q", "onDestroy:Q"}));
}

TEST_F(Lifecycle, SceneLoadReplacesOnNextFrameAndKeepsSurvivors) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("a");
    t.frame();
    t.rt().dontDestroyOnLoad(t.find("Q"));
    take();
    t.rt().loadScene("b");
    EXPECT_EQ(t.rt().activeSceneName(), "a");
    t.frame();
    EXPECT_EQ(t.rt().activeSceneName(), "b");
    Events e = take();
    // The old scene goes (Q survives), the new one wakes, then starts run.
    // "Off" never woke, so it gets no onDestroy either.
    EXPECT_EQ(e, (Events{"onDisable:P", "onDisable:C", "onDestroy:C", "onDestroy:Cd", "onDestroy:P",
                         "awake:B1", "onEnable:B1", "start:B1"}));
    EXPECT_NE(t.find("Q"), nullptr);
    EXPECT_EQ(t.find("P"), nullptr);
}

TEST_F(Lifecycle, InactiveTemplateInstantiatesAsleep) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("b");
    t.frame();
    take();
    GameObject* g = t.rt().instantiate("thing");
    EXPECT_FALSE(g->activeSelf());
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(g->templateName(), "thing");
    g->setActive(true);
    EXPECT_EQ(take(), (Events{"awake:Thing", "onEnable:Thing", "awake:Kid", "onEnable:Kid"}));
}

TEST_F(Lifecycle, FixedStepsAndUpdatesRunAfterStart) {
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("b");
    auto* r = t.component<Recorder>("B1");
    r->recordSteps = true;
    take();
    // 1/60 s frames at 50 steps a second: the first frame holds no fixed step.
    t.frame();
    EXPECT_EQ(take(), (Events{"start:B1", "update:B1"}));
    t.frame();
    EXPECT_EQ(take(), (Events{"fixedUpdate:B1", "update:B1"}));
    t.frames(58);
    EXPECT_EQ(r->updateCount, 60);
    EXPECT_EQ(r->fixedCount, 50);
}

}  // namespace
