#include <gtest/gtest.h>

#include "engine/assets/AssetError.h"
#include "engine/core/Runtime.h"
#include "tests/engine/reflect/FieldProbe.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using testing_support::FieldProbe;
using testing_support::ProbeMode;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

class SceneLoader : public ::testing::Test {
protected:
    void SetUp() override { FieldProbe::registerOnce(); }
    TempAssets assets;
    // Loads `objects` as scene "s"; returns the error line or "" on success.
    std::string tryLoad(const std::string& objects) {
        assets.writeScene("s", R"({ "scene": "s", "objects": )" + objects + "}");
        TestRuntime t({.assetRoot = assets.root(), .physics = false});
        try {
            t.load("s");
        } catch (const engine::LoadError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(SceneLoader, ReadsEveryFieldKindAndBindsReferences) {
    assets.writeScene("s", R"({ "scene": "s", "objects": [
      { "name": "A", "id": "a", "tag": "sol", "layer": "Ground", "position": [1, 2], "rotation": 30,
        "components": [ { "type": "FieldProbe", "flag": true, "count": 7, "speed2": 2.5, "label": "刀",
          "dir": [0, 1], "offset": [1, 2, 3], "tint": [1, 0, 0], "tint32": "#00FF0080", "mode": "Chase",
          "steps": [1, 2, 3], "poses": [ { "key": "k", "angle": 45 } ],
          "target": "B/Kid", "partner": "b", "targets": ["a", "B"] } ] },
      { "name": "B", "id": "b", "components": [ { "type": "FieldProbe" } ],
        "children": [ { "name": "Kid" } ] } ] })");
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("s");
    auto* p = t.component<FieldProbe>("A");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed2, 2.5f);
    EXPECT_EQ(p->label, "刀");
    EXPECT_EQ(p->offset, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(p->tint, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(p->tint32, (engine::Color32{0, 255, 0, 128}));
    EXPECT_EQ(p->mode, ProbeMode::Chase);
    EXPECT_EQ(p->steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p->poses.size(), 1u);
    EXPECT_FLOAT_EQ(p->poses[0].angle, 45);
    EXPECT_EQ(p->target.get(), t.find("Kid"));
    EXPECT_EQ(p->partner.get(), t.component<FieldProbe>("B"));
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0].get(), t.find("A"));
    engine::GameObject* a = t.find("A");
    EXPECT_EQ(a->tag, "sol");
    EXPECT_EQ(a->layer(), 10);
    EXPECT_FLOAT_EQ(a->transform().rotation(), 30);
}

TEST_F(SceneLoader, BadDataGivesOneLineNamingFileAndPlace) {
    struct Case {
        const char* objects;
        const char* expected;  // the line after "<file>: "
    };
    const Case cases[] = {
        {R"([ { "name": "A", "components": [ { "type": "FieldProbe", "speed2": "fast" } ] } ])",
         R"(objects[0].components[0].speed2: expected number, got "fast")"},
        {R"([ { "name": "A", "components": [ { "type": "FieldProbe", "speed3": 1 } ] } ])",
         "objects[0].components[0].speed3: unknown field of FieldProbe"},
        {R"([ { "name": "A", "components": [ { "type": "Nope" } ] } ])",
         R"(objects[0].components[0].type: unknown component type "Nope")"},
        {R"([ { "name": "A", "components": [ { "type": "FieldProbe", "target": "Ghost" } ] } ])",
         "objects[0].components[0].target: dangling reference 'Ghost'"},
        {R"([ { "name": "A", "children": [ { "name": "B", "components": [ { "type": "FieldProbe", "poses": [ {}, { "angel": 1 } ] } ] } ] } ])",
         "objects[0].children[0].components[0].poses[1].angel: unknown field"},
        {R"([ { "name": "A", "components": [ { "type": "FieldProbe", "mode": "Sleep" } ] } ])",
         R"(objects[0].components[0].mode: expected one of Idle | Chase | Flee, got "Sleep")"},
        {R"([ { "name": "A", "components": [ { "type": "FieldProbe", "partner": "B" } ] }, { "name": "B" } ])",
         "objects[0].components[0].partner: expected an object with a FieldProbe, 'B' has none"},
        {R"([ { "name": "A", "tag": "nonsense" } ])", R"(objects[0].tag: unknown tag "nonsense")"},
        {R"([ { "name": "A", "layer": 40 } ])",
         "objects[0].layer: expected a layer number 0..31 or a layer name, got 40"},
        {R"([ { "name": "A", "colour": 1 } ])", "objects[0].colour: unknown key"},
        {R"([ { "template": "missing" } ])", "objects[0].template: cannot load template"},
        {R"([ { "name": "A", "components": [ { "type": "FieldProbe", "tint": [1, 0] } ] } ])",
         "objects[0].components[0].tint: expected colour"},
    };
    for (const Case& c : cases) {
        std::string err = tryLoad(c.objects);
        std::string file = (assets.root() / "scenes" / "s.json").string() + ": ";
        EXPECT_EQ(err.rfind(file + c.expected, 0), 0u) << "got: " << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
}

TEST_F(SceneLoader, MalformedJsonNamesTheLine) {
    assets.write("scenes/s.json", "{\n \"scene\": \"s\",\n \"objects\": [ { \"name\": } ]\n}");
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    try {
        t.load("s");
        FAIL() << "loaded";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("s.json:3: malformed JSON"), std::string::npos)
            << e.what();
    }
}

TEST_F(SceneLoader, FailedLoadKeepsTheCurrentSceneWhole) {
    assets.writeScene("good", R"({ "scene": "good", "objects": [ { "name": "Keep" } ] })");
    assets.writeScene("bad", R"({ "scene": "bad", "objects": [ { "name": "X" },
        { "name": "Y", "components": [ { "type": "FieldProbe", "target": "nowhere" } ] } ] })");
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("good");
    EXPECT_THROW(t.load("bad"), engine::LoadError);
    EXPECT_EQ(t.rt().activeSceneName(), "good");
    EXPECT_NE(t.find("Keep"), nullptr);
    EXPECT_EQ(t.find("X"), nullptr);
}

TEST_F(SceneLoader, TemplatesTakeOverridesAndKeepReferencesInside) {
    assets.writeTemplate("fighter", R"({ "template": "fighter", "object": { "name": "Fighter",
        "components": [ { "type": "FieldProbe", "target": "Tete" } ],
        "children": [ { "name": "Tete", "components": [ { "type": "FieldProbe", "label": "head" } ] } ] } })");
    assets.writeScene("s", R"J({ "scene": "s", "objects": [
        { "template": "fighter", "name": "Perso", "position": [-6, 2] },
        { "template": "fighter", "name": "Perso 2", "position": [6, 2],
          "set": { "Tete/name": "Tete (3)", "name": "Perso 2", "Tete/FieldProbe.label": "red head",
                  "Tete/active": true, "Tete/position": [0, 1], "FieldProbe.count": 2 } } ] })J");
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("s");
    engine::GameObject* blue = t.find("Perso");
    engine::GameObject* red = t.find("Perso 2");
    ASSERT_TRUE(blue && red);
    EXPECT_EQ(blue->getComponent<FieldProbe>()->target.get(), blue->findChild("Tete"));
    EXPECT_EQ(red->getComponent<FieldProbe>()->target.get(), red->findChild("Tete (3)"));
    EXPECT_EQ(red->findChild("Tete (3)")->getComponent<FieldProbe>()->label, "red head");
    EXPECT_EQ(blue->findChild("Tete")->getComponent<FieldProbe>()->label, "head");
    EXPECT_EQ(red->getComponent<FieldProbe>()->count, 2);
    EXPECT_FLOAT_EQ(red->findChild("Tete (3)")->transform().localPosition().y, 1)
        << "a change after a rename in key order still finds the template's name";
    EXPECT_EQ(red->templateName(), "fighter");
    EXPECT_FLOAT_EQ(red->transform().position().x, 6);
}

TEST_F(SceneLoader, AssetNamesStayInsideTheAssetRoot) {
    for (const char* name : {"../secret", "/etc/passwd", "a/../../b"}) {
        std::string err = tryLoad(std::string(R"([ { "template": ")") + name + R"(" } ])");
        EXPECT_NE(err.find("not a plain relative name"), std::string::npos) << name << ": " << err;
    }
}

}  // namespace

namespace {

class SceneLoaderBounds : public SceneLoader {};

// Values a file can hold that no field can: each is refused at load with its place, never
// wrapped, rounded to infinity or crashed on.
TEST_F(SceneLoaderBounds, OutOfRangeValuesAreRefusedWithTheirPlace) {
    struct Case {
        const char* fields;
        const char* needle;
    };
    const Case cases[] = {
        {R"("count": 4294967297)", "components[0].count: expected integer in -2147483648.."},
        {R"("count": 1e20)", "components[0].count: expected integer in"},
        {R"("count": 2.5)", "components[0].count: expected integer in"},
        {R"("speed2": 1e300)", "components[0].speed2: number out of range (1e300)"},
        {R"("speed2": 1e400)", "components[0].speed2: number out of range (1e400)"},
        {R"("dir": [0, 3e39])", "components[0].dir[1]: number out of range"},
        {R"("mode": 7)", "components[0].mode: expected one of Idle | Chase | Flee, got 7"},
        {R"("mode": -1)", "components[0].mode: expected one of Idle | Chase | Flee"},
        {R"("count": 1, "count": 2)", "components[0].count: key given twice"},
        {R"("label": 1, "zz\nzz": 2)", "components[0].label: expected text"},
    };
    for (const Case& c : cases) {
        std::string err =
            tryLoad(std::string(R"([ { "name": "A", "components": [ { "type": "FieldProbe", )") +
                    c.fields + " } ] } ]");
        EXPECT_NE(err.find(c.needle), std::string::npos) << c.fields << "\n" << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
    EXPECT_EQ(tryLoad(R"([ { "name": "A", "components": [ { "type": "FieldProbe", "mode": 2,
                           "count": -2147483648, "speed2": 3.4e38 } ] } ])"),
              "");
}

TEST_F(SceneLoaderBounds, DeepNestingAndHugeNamesEndInOneLine) {
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += R"({ "name": "n", "children": [ )";
    deep += R"({ "name": "leaf" })";
    for (int i = 0; i < 10000; ++i) deep += " ] }";
    std::string err = tryLoad("[ " + deep + " ]");
    EXPECT_NE(err.find("nested deeper than 64 levels"), std::string::npos) << err.substr(0, 300);

    const std::string longName(300, 'x');
    err = tryLoad(R"([ { "template": ")" + longName + R"(" } ])");
    EXPECT_NE(err.find("is too long for a file name"), std::string::npos) << err;
    EXPECT_LT(err.size(), 500u);

    err = tryLoad(R"([ { "name": "A", "components": [ { "type": ")" + std::string(100000, 'T') +
                  R"(" } ] } ])");
    EXPECT_NE(err.find("unknown component type"), std::string::npos);
    EXPECT_LT(err.size(), 500u);
}

TEST_F(SceneLoaderBounds, ATemplatesOwnNameMustBeText) {
    assets.write("templates/t.json", R"({ "template": 3, "object": { "name": "T" } })");
    std::string err = tryLoad(R"([ { "template": "t" } ])");
    EXPECT_NE(err.find("t.json: template: expected the template's name as text, got 3"),
              std::string::npos)
        << err;
}

}  // namespace
