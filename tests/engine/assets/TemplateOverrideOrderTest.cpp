#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/engine/reflect/FieldProbe.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using testing_support::FieldProbe;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// Overrides name a template's objects by their template paths, whatever else the same "set"
// renames. JSON objects come back with their keys sorted, so these names are chosen to put a
// shallow rename ("A/name") before the deeper paths under it ("A/z/..."): applied in key order,
// the rename would hide "A/z" from everything after it.
TEST(TemplateOverrides, DoNotDependOnKeyOrder) {
    FieldProbe::registerOnce();
    TempAssets assets;
    assets.writeTemplate("inner", R"({ "template": "inner", "object": { "name": "In",
        "children": [ { "name": "z", "components": [ { "type": "FieldProbe" } ] } ] } })");
    assets.writeTemplate("outer", R"({ "template": "outer", "object": { "name": "Out",
        "children": [ { "name": "A", "children": [ { "template": "inner", "name": "z",
            "set": { "name": "z", "z/name": "zz", "z/FieldProbe.label": "inner set" } } ] } ] } })");
    assets.writeScene("s", R"({ "scene": "s", "objects": [ { "template": "outer", "name": "O",
        "set": { "A/name": "B", "A/z/name": "y", "A/z/zz/FieldProbe.count": 3,
                 "A/z/zz/name": "x", "A/z/position": [1, 2] } } ] })");
    TestRuntime t({.assetRoot = assets.root(), .physics = false});
    t.load("s");
    engine::GameObject* o = t.find("O");
    ASSERT_TRUE(o);
    engine::GameObject* leaf = o->findChild("B/y/x");
    ASSERT_TRUE(leaf) << "every rename applied, deepest first";
    EXPECT_EQ(leaf->getComponent<FieldProbe>()->count, 3);
    EXPECT_EQ(leaf->getComponent<FieldProbe>()->label, "inner set")
        << "the inner template's own overrides ran under its own names";
    EXPECT_FLOAT_EQ(o->findChild("B/y")->transform().localPosition().x, 1);
}

}  // namespace
