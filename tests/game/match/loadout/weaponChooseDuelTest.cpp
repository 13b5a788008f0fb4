/*
 * Checks the loadout against the real duel scene instead of a made-up one. The fixture creates the
 * GameManager before any load, so a test writes its choices through gm, loads "duel" and then
 * looks objects up by path. The first test reads the bindings straight after the load, while all
 * candidates still exist. The second runs a frame first, so that a null lookup means the object
 * has been removed, and then steps the simulation to see that the weapons stay in the hands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/match/loadout/WeaponCatalogue.h"
#include "game/match/loadout/weaponChoose.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

// Writes an object reference as its hierarchy path. An unset reference becomes JSON null, which
// the is_string checks below then catch.
struct Paths : engine::WriteContext {
    engine::Json pathOf(const engine::GameObject* g) const override {
        return g ? engine::Json(g->path()) : engine::Json(nullptr);
    }
};

// The real fight scene, opened the way the menu opens it: the match settings object exists
// first, holding the menu's choices.
class DuelLoadout : public ::testing::Test {
protected:
    void SetUp() override {
        t = std::make_unique<TestRuntime>(
            testing_support::TestOptions{.assetRoot = {}, .presentation = true, .seed = 5});
        engine::GameObject* g = t->rt().createObject("GameManager");
        gm = g->addComponent<game::GameManager>();
    }
    game::weaponChoose* loadout() { return t->rt().findObjectOfType<game::weaponChoose>(); }
    // Finds an object by full path, inactive ones included, and gives null when there is none; the
    // tests read that null as "removed".
    engine::GameObject* object(const std::string& path) {
        engine::GameObject* found = nullptr;
        t->rt().forEachObject([&](engine::GameObject& g) {
            // The visit goes on after a match, so the test on found keeps the first object when
            // several share a path.
            if (!found && g.path() == path) found = &g;
        });
        return found;
    }
    std::unique_ptr<TestRuntime> t;
    // Not owned here: the object belongs to the runtime in t.
    game::GameManager* gm = nullptr;
};

TEST_F(DuelLoadout, EveryFieldOfTheLoadoutIsBoundToTheObjectOfThatNameOnItsSide) {
    t->load("duel");  // inspected before the end of the frame removes the unused objects
    game::weaponChoose* w = loadout();
    ASSERT_TRUE(w);
    const engine::ComponentType* type = engine::ComponentRegistry::instance().find("weaponChoose");
    int bound = 0;
    // Walks the reflected field list, so a field added to the class is checked without touching
    // this test.
    for (const engine::FieldInfo& f : type->list.fields) {
        // Choose1 and Choose2 hold draw numbers and SkinChoose is not a fighter part, so none of
        // them follows the rule that a field is named after its object.
        if (f.name == "SkinChoose" || f.name == "Choose1" || f.name == "Choose2") continue;
        const engine::Json v = f.write(w, Paths{});
        SCOPED_TRACE(f.name);
        if (v.is_array()) {
            ASSERT_FALSE(v.empty()) << "an empty pool";
            // Both spellings are needed: the arrow pool is "FlecheBLeu" with a capital L, and
            // without the second search it would be held to the Red layer, 12.
            const bool blue = f.name.find("Bleu") != std::string::npos ||
                              f.name.find("BLeu") != std::string::npos;
            for (const engine::Json& item : v) {
                ASSERT_TRUE(item.is_string()) << "a dangling pool entry";
                engine::GameObject* g = object(item.get<std::string>());
                ASSERT_TRUE(g);
                EXPECT_EQ(g->parentObject(), nullptr) << "pools fly free of the fighters";
                EXPECT_EQ(g->layer(), blue ? 9 : 12);
                EXPECT_FALSE(g->activeSelf());
                ++bound;
            }
            continue;
        }
        ASSERT_TRUE(v.is_string()) << "unbound";
        const std::string path = v.get<std::string>();
        // Compares the last path segment: "Perso/Baguette11/Baguette1" gives "Baguette1". With no
        // slash, npos + 1 wraps to 0 and the whole path is compared.
        EXPECT_EQ(path.substr(path.rfind('/') + 1), f.name);
        ++bound;
    }
    // The loop above ignores which fighter a single object belongs to; this one checks it. rfind
    // with position 0 is a prefix test, and the slash keeps "Perso 2/..." from passing as
    // "Perso/...".
    for (const auto& row : game::WeaponCatalogue::of(t->rt()).weapons()) {
        for (const std::string& name : row.blueObjects()) {
            ASSERT_TRUE(w->objectField(name)) << name;
            EXPECT_EQ((*w->objectField(name))->path().rfind("Perso/", 0), 0u) << name;
        }
        for (const std::string& name : row.redObjects()) {
            ASSERT_TRUE(w->objectField(name)) << name;
            EXPECT_EQ((*w->objectField(name))->path().rfind("Perso 2/", 0), 0u) << name;
        }
    }
    // Keeps the test from passing on a short or empty field list. Each pool entry and each single
    // reference counts once.
    EXPECT_GT(bound, 100);
}

TEST_F(DuelLoadout, BowAgainstSwordArmsBothFightersAndKeepsOnlyTheBlueArrows) {
    gm->weaponB = 7;
    gm->weaponR = 1;
    // Accessory 0 is a real accessory, whereas a weapon of 0 asks for a random draw.
    gm->AccesorieB = 0;
    gm->AccesorieR = 12;
    t->load("duel");
    t->frame();
    EXPECT_TRUE(object("Perso/Arc1")->activeInHierarchy());
    EXPECT_TRUE(object("Perso 2/Sword2")->activeInHierarchy());
    EXPECT_TRUE(object("Perso/Accessoire 0")->activeInHierarchy());
    EXPECT_TRUE(object("Perso 2/Accessoire 12")->activeInHierarchy());
    EXPECT_EQ(object("Perso/Sword1"), nullptr);
    EXPECT_EQ(object("Perso 2/Arc2"), nullptr);
    EXPECT_EQ(object("Perso/Accessoire 12"), nullptr);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_TRUE(object("FlecheBLeu (" + std::to_string(i) + ")"));
        EXPECT_EQ(object("FlecheRouge (" + std::to_string(i) + ")"), nullptr);
    }
    for (const char* gone : {"BombBleu (1)", "BombRouge (1)", "PiocheBleu Tnt", "PortalRouge (2)",
                             "LightSaberBleu Eclair", "EncreRouge Barre (6)"}) {
        EXPECT_EQ(object(gone), nullptr) << gone;
    }
    // What is left of each fighter: its body, its one weapon and its one accessory.
    int weaponParts = 0;
    for (const char* f : {"Perso", "Perso 2"}) {
        for (engine::Transform* c : object(f)->transform().children()) {
            // Looks at direct children only. Bow and sword are one object each, so one tagged
            // child per fighter makes 2.
            if (c->gameObject().tag == "arme") ++weaponParts;
        }
    }
    EXPECT_EQ(weaponParts, 2);

    // The chosen weapons hang from their fighter's hand and stay in one piece through a bout.
    t->steps(200);
    for (const char* path : {"Perso/Arc1", "Perso 2/Sword2"}) {
        engine::GameObject* g = object(path);
        auto* joint = g->getComponent<engine::Joint2D>();
        ASSERT_TRUE(joint->connectedBody);
        EXPECT_EQ(joint->connectedBody->gameObject().name, "Main");
        EXPECT_FALSE(joint->broken());
        const engine::Vec3 p = g->transform().position();
        const engine::Vec3 hand = joint->connectedBody->transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << path;
        // Distance in the plane, z ignored: an offset of 0.2 by 0.2 is about 0.28 and passes, 0.25
        // by 0.2 is about 0.32 and fails.
        EXPECT_LT(std::hypot(p.x - hand.x, p.y - hand.y), 0.3f) << path << " left the hand";
    }
}

}  // namespace
