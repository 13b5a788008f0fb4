// Canvases skip their layout pass while nothing it depends on changed; after every kind of
// change the next frame must leave each element where a full pass over the whole UI puts it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vec3;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

const char* kScene = R"({ "scene": "ui", "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
    { "name": "Fill", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "size": [-200, -100] } ],
      "children": [ { "name": "Inner", "components": [ { "type": "RectTransform", "anchorMin": [1, 1],
          "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-5, -5], "size": [40, 40] } ] } ] },
    { "name": "Loose", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "anchoredPosition": [30, 40], "size": [50, 50] } ] } ] } ] })";

using Snapshot = std::map<std::string, Vec3>;

Snapshot uiPositions(engine::Runtime& rt) {
    Snapshot s;
    rt.forEachObject([&](GameObject& g) {
        if (g.getComponent<RectTransform>()) s[g.path()] = g.transform().localPosition();
    });
    return s;
}

// Where a full pass over every canvas puts the elements, whatever the last frame skipped.
Snapshot fullPass(engine::Runtime& rt) {
    RectTransform::invalidateLayouts();
    for (engine::Canvas* c : rt.findObjectsOfType<engine::Canvas>()) c->layout();
    return uiPositions(rt);
}

void expectNear(const Snapshot& got, const Snapshot& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (auto& [path, w] : want) {
        const Vec3& g = got.at(path);
        EXPECT_NEAR(g.x, w.x, 1e-3f) << what << ": " << path;
        EXPECT_NEAR(g.y, w.y, 1e-3f) << what << ": " << path;
    }
}

struct Change {
    const char* what;
    std::function<void(TestRuntime&)> apply;
};

TEST(LayoutRefresh, NextFrameMatchesAFullPassAfterEveryKindOfChange) {
    const Change changes[] = {
        {"nothing", [](TestRuntime&) {}},
        {"screen resized", [](TestRuntime& t) { t.rt().input().setScreenSize(800, 1280); }},
        {"element moved into a stretched parent, keeping its world place",
         [](TestRuntime& t) {
             t.find("Loose")->transform().setParent(&t.find("Fill")->transform(), true);
         }},
        {"element moved out to the canvas",
         [](TestRuntime& t) {
             t.find("Inner")->transform().setParent(&t.find("Canvas")->transform(), false);
         }},
        {"new element under a stretched parent",
         [](TestRuntime& t) {
             GameObject* g = t.rt().createObject("New");
             auto* r = g->addComponent<RectTransform>();
             g->transform().setParent(&t.find("Fill")->transform(), false);
             r->setAnchorMin({1, 0});
             g->transform().setLocalPosition({0, 0, 0});  // a move through the Transform
         }},
        {"parent loses its rectangle",
         [](TestRuntime& t) { t.rt().destroy(t.find("Fill")->getComponent<RectTransform>()); }},
        {"canvas reference resolution edited",
         [](TestRuntime& t) {
             t.find("Canvas")->getComponent<engine::Canvas>()->referenceResolution = {1280, 720};
         }},
    };
    for (const Change& c : changes) {
        TempAssets a;
        a.writeScene("ui", kScene);
        testing_support::TestOptions o;
        o.assetRoot = a.root();
        o.physics = false;
        o.presentation = true;
        TestRuntime t(o);
        t.load("ui");
        t.frames(2);
        c.apply(t);
        t.frames(2);
        Snapshot after = uiPositions(t.rt());
        expectNear(after, fullPass(t.rt()), c.what);
    }
}

TEST(LayoutRefresh, StretchedParentPlacesAMovedElementByItsAnchors) {
    TempAssets a;
    a.writeScene("ui", kScene);
    testing_support::TestOptions o;
    o.assetRoot = a.root();
    o.physics = false;
    o.presentation = true;
    TestRuntime t(o);
    t.load("ui");
    t.frame();
    // Fill is the canvas less 200 x 100 units; Inner's top-right corner sits 5 units inside.
    GameObject* inner = t.find("Inner");
    RectTransform* fill = t.find("Fill")->getComponent<RectTransform>();
    const float halfW = fill->rect().width / 2, halfH = fill->rect().height / 2;
    EXPECT_NEAR(inner->transform().localPosition().x, halfW - 5, 1e-3f);
    EXPECT_NEAR(inner->transform().localPosition().y, halfH - 5, 1e-3f);
    // A taller screen: the stretched parent grows and the next frame follows it.
    t.rt().input().setScreenSize(1280, 1280);
    t.frame();
    EXPECT_GT(fill->rect().height / 2, halfH + 1);
    EXPECT_NEAR(inner->transform().localPosition().y, fill->rect().height / 2 - 5, 1e-3f);
}

// The game's own screens: whatever their code does to the UI in a few seconds of play, the
// frames leave it as a full pass would.
TEST(LayoutRefresh, GameScreensStayAsAFullPassLeavesThem) {
    for (const char* scene : {"Menu", "duel"}) {
        testing_support::TestOptions o;
        o.presentation = true;
        TestRuntime t(o);
        t.rt().platform().setFlag("demo");
        t.load(scene);
        t.frames(240);
        Snapshot after = uiPositions(t.rt());
        EXPECT_FALSE(after.empty()) << scene;
        expectNear(after, fullPass(t.rt()), scene);
    }
}

}  // namespace
