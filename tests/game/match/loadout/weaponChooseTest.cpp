/*
 * Tests the loadout's choosing rules on a small scene generated as JSON from one weapon table. The
 * table feeds both the scene that write builds and the answers that expectedLeft gives, so the two
 * agree on names and order. A test starts with fight, which writes the scene, loads it and runs a
 * frame; tests over many seeds or weapons then call again to reload in the same runtime with new
 * choices. Results are read from what is left under each fighter and from the loadout's own draw
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "game/match/loadout/weaponChoose.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using nlohmann::json;
using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// The weapon table as the menu and the weapons know it: each index's objects on the Blue and
// the Red fighter, in showing order, and the pools that only live while that weapon is carried.
struct WeaponRow {
    // Counts from 1. Zero has no row, because as a menu choice it asks for a random weapon.
    int index;
    // The order matters beyond showing: write creates the children in it and expectedLeft returns
    // the names in it, and the tests compare the lists as they stand.
    std::vector<std::string> blue, red;
    // Empty when the weapon has no pool; otherwise both the loadout's field name and the stem of
    // the object names.
    std::string bluePool, redPool;
};

const std::vector<WeaponRow>& table() {
    static const std::vector<WeaponRow> t = {
        {1, {"Sword1"}, {"Sword2"}, "", ""},
        {2, {"Marteau11", "Marteau1"}, {"Marteau22", "Marteau2"}, "", ""},
        {3, {"Grappin1", "Grappin11"}, {"Grappin2", "Grappin22"}, "", ""},
        {4, {"Shoot1"}, {"Shoot2"}, "", ""},
        {5, {"Baguette11", "Baguette1"}, {"Baguette22", "Baguette2"}, "", ""},
        {6, {"Yoyo1"}, {"Yoyo2"}, "", ""},
        {7, {"Arc1"}, {"Arc2"}, "FlecheBLeu", "FlecheRouge"},
        {8, {"Boot1", "Boot11"}, {"Boot2", "Boot22"}, "", ""},
        {9, {"Punch1", "Punch11"}, {"Punch22", "Punch2"}, "", ""},
        {10, {"IceCream1"}, {"IceCream2"}, "", ""},
        {11, {"Chaussure1", "Chaussure11"}, {"Chaussure2", "Chaussure22"}, "", ""},
        {12, {"Knife1"}, {"Knife2"}, "", ""},
        {13, {"Guitare1"}, {"Guitare2"}, "", ""},
        {14, {"Katana1"}, {"Katana2"}, "", ""},
        {15, {"Bomb1"}, {"Bomb2"}, "BombBleu", "BombRouge"},
        {16, {"PortalGun1"}, {"PortalGun2"}, "PortalBleu", "PortalRouge"},
        {17, {"Faux1"}, {"Faux2"}, "", ""},
        {18, {"Scie1", "Scie11"}, {"Scie2", "Scie22"}, "", ""},
        {19, {"Hache1"}, {"Hache2"}, "", ""},
        {20, {"Lance1"}, {"Lance2"}, "", ""},
        {21, {"Sniper1"}, {"Sniper2"}, "", ""},
        {22, {"Bouclier1"}, {"Bouclier2"}, "", ""},
        {23, {"Gauntlet1"}, {"Gauntlet2"}, "", ""},
        {24, {"Spear11", "Spear1"}, {"Spear22", "Spear2"}, "", ""},
        {25,
         {"Lightsaber1", "Lightsaber11"},
         {"Lightsaber2", "Lightsaber22"},
         "LightSaberBleu",
         "LightSaberRouge"},
        {26, {"Bazouka1"}, {"Bazouka2"}, "", ""},
        {27, {"Pioche11", "Pioche1"}, {"Pioche22", "Pioche2"}, "PiocheBleu", "PiocheRouge"},
        {28, {"Shuriken1"}, {"Shuriken2"}, "", ""},
        {29, {"IronHand1"}, {"IronHand2"}, "", ""},
        {30, {"Pinceau11", "Pinceau1"}, {"Pinceau22", "Pinceau2"}, "EncreBleu", "EncreRouge"},
    };
    return t;
}

// Relies on the rows standing in index order without gaps: index 30 is entry 29. An index of 0 or
// above 30 makes at() throw, so tests check a drawn weapon before looking it up.
const WeaponRow& row(int index) {
    return table().at(index - 1);
}

// The defaults ask for a random weapon on both sides and for accessory 0, which is a real
// accessory. So fight({}) draws twice, independently.
struct Menu {
    int weaponB = 0, weaponR = 0;
    int AccesorieB = 0, AccesorieR = 0;
    bool RandomSameWeapon = false;
};

// A fight scene cut down to what the loadout touches: the menu's object, both fighters with
// every weapon object (inactive, marked for removal), 29 accessories each, two objects in every
// pool, a plain inactive object that is not marked, and the loadout bound to all of them by path.
class Loadout : public ::testing::Test {
protected:
    // Writes the scene under the same name each time, replacing the one before. Without the
    // manager the loadout finds no menu choices at all.
    void write(const Menu& m, bool withManager = true) {
        json objects = json::array();
        if (withManager) {
            objects.push_back({{"name", "GameManager"},
                               {"components",
                                {{{"type", "GameManager"},
                                  {"weaponB", m.weaponB},
                                  {"weaponR", m.weaponR},
                                  {"AccesorieB", m.AccesorieB},
                                  {"AccesorieR", m.AccesorieR},
                                  {"RandomSameWeapon", m.RandomSameWeapon}}}}});
        }
        // Collects the bindings, one entry per field name. The fighter lambda and the pool loop
        // both add to it while they create the objects.
        json loadout = {{"type", "weaponChoose"}};
        auto fighter = [&](const char* name, bool blue) {
            json children = json::array();
            for (const WeaponRow& r : table()) {
                for (const std::string& o : blue ? r.blue : r.red) {
                    children.push_back({{"name", o},
                                        {"active", false},
                                        {"components", {{{"type", "Effacable"}}}}});
                    // The second parts are siblings of the first here, not nested as in the real
                    // fighters, so each path is just fighter and name, such as "Perso/Marteau1".
                    loadout[o] = std::string(name) + "/" + o;
                }
            }
            for (int k = 0; k <= 28; ++k) {
                children.push_back({{"name", "Accessory " + std::to_string(k)},
                                    {"active", false},
                                    {"components",
                                     {{{"type", blue ? "SkinBleu" : "SkinRouge"}, {"num", k}},
                                      {{"type", "Effacable"}}}}});
            }
            children.push_back({{"name", "Spare"}, {"active", false}});
            return json{{"name", name}, {"children", children}};
        };
        objects.push_back(fighter("Perso", true));
        objects.push_back(fighter("Perso 2", false));
        for (const WeaponRow& r : table()) {
            for (const std::string& pool : {r.bluePool, r.redPool}) {
                if (pool.empty()) continue;
                json refs = json::array();
                for (int i = 0; i < 2; ++i) {
                    std::string name = pool + " (" + std::to_string(i) + ")";
                    objects.push_back({{"name", name}, {"active", false}});
                    // Pool objects lie at the top level, so the bare name is also the path.
                    refs.push_back(name);
                }
                loadout[pool] = refs;
            }
        }
        // Has to come after the fighters and pools: loadout is copied here, and a binding added
        // later would not reach the scene.
        objects.push_back({{"name", "Loadout"}, {"components", {loadout}}});
        assets.writeScene("duel", json{{"scene", "duel"}, {"objects", objects}}.dump());
    }

    // Loads the fixture and runs one frame, so the removals have happened.
    std::unique_ptr<TestRuntime> fight(const Menu& m, uint64_t seed = 1) {
        // The scene file must exist before load reads it. Physics is off because these tests look
        // only at which objects remain and are shown.
        write(m);
        auto t = std::make_unique<TestRuntime>(testing_support::TestOptions{
            .assetRoot = assets.root(), .physics = false, .seed = seed});
        t->load("duel");
        t->frame();
        return t;
    }

    // The next round in the same runtime, as a restart reloads the fight scene: the menu's
    // object has survived the load and now holds `m`.
    static void again(TestRuntime& t, const Menu& m, uint64_t seed) {
        game::GameManager* gm = game::GameManager::instance.get();
        // An ASSERT leaves only this function, and the calling test carries on. It also needs a
        // void return type, so again hands nothing back.
        ASSERT_TRUE(gm);
        // The scene file is not rewritten and still lists a GameManager with the choices given to
        // fight. The tests count on the surviving object's values being the ones used.
        gm->weaponB = m.weaponB;
        gm->weaponR = m.weaponR;
        gm->AccesorieB = m.AccesorieB;
        gm->AccesorieR = m.AccesorieR;
        gm->RandomSameWeapon = m.RandomSameWeapon;
        // Seeded before the load, because the draws happen between there and the end of the frame.
        // The same seed and choices thus repeat the same round.
        t.rt().random().seed(seed);
        t.load("duel");
        t.frame();
    }

    // Null means that no object has this path, which after a frame is how a removal shows.
    // Inactive objects are found as well.
    static engine::GameObject* object(TestRuntime& t, const std::string& path) {
        engine::GameObject* found = nullptr;
        t.rt().forEachObject([&](engine::GameObject& g) {
            if (!found && g.path() == path) found = &g;
        });
        return found;
    }
    // Names the direct children in order, hidden ones included, so it shows what was removed and
    // not what is visible. The fighter itself must exist.
    static std::vector<std::string> left(TestRuntime& t, const std::string& fighter) {
        std::vector<std::string> out;
        for (engine::Transform* c : object(t, fighter)->transform().children()) {
            out.push_back(c->gameObject().name);
        }
        return out;
    }
    // Weapon 2 with accessory 3 on Blue gives "Marteau11", "Marteau1", "Accessory 3", "Spare".
    // Weapon parts, accessory and spare follow the order in which write creates them, and "Spare"
    // is always there because it carries no removal marker.
    static std::vector<std::string> expectedLeft(int weapon, int accessory, bool blue) {
        std::vector<std::string> out = blue ? row(weapon).blue : row(weapon).red;
        out.push_back("Accessory " + std::to_string(accessory));
        out.push_back("Spare");
        return out;
    }

    // Outlives the runtimes, which are locals of the test bodies and so are destroyed before the
    // fixture.
    TempAssets assets;
};

// Call it again after every load: the Loadout object comes from the scene, so a pointer from the
// previous round is not to be kept.
game::weaponChoose* loadoutOf(TestRuntime& t) {
    return t.component<game::weaponChoose>("Loadout");
}

TEST_F(Loadout, EachChosenWeaponLeavesExactlyItsOwnObjectsShownOnItsFighter) {
    // Every index on both sides, the Red side taking the mirror index so that the two differ.
    auto t = fight({});
    for (int i = 1; i <= 30; ++i) {
        // 1 meets 30 and 15 meets 16. The sum is odd, so the two are never equal, and over the
        // loop each side still carries all 30.
        const int j = 31 - i;
        again(*t, {.weaponB = i, .weaponR = j, .AccesorieB = 3, .AccesorieR = 5}, 1);
        EXPECT_EQ(left(*t, "Perso"), expectedLeft(i, 3, true)) << "Blue " << i;
        EXPECT_EQ(left(*t, "Perso 2"), expectedLeft(j, 5, false)) << "Red " << j;
        for (const std::string& o : row(i).blue) {
            EXPECT_TRUE(object(*t, "Perso/" + o)->activeInHierarchy()) << o;
        }
        for (const std::string& o : row(j).red) {
            EXPECT_TRUE(object(*t, "Perso 2/" + o)->activeInHierarchy()) << o;
        }
        EXPECT_FALSE(object(*t, "Perso/Spare")->activeSelf()) << "unmarked objects are left alone";
        game::weaponChoose* w = loadoutOf(*t);
        // Both sides have a fixed weapon, so neither may draw.
        EXPECT_EQ(w->Choose1, game::weaponChoose::kNoDraw);
        EXPECT_EQ(w->Choose2, game::weaponChoose::kNoDraw);
        EXPECT_EQ(w->blueWeapon(), i);
        EXPECT_EQ(w->redWeapon(), j);
    }
}

TEST_F(Loadout, PoolsLiveOnlyForTheSideThatCarriesTheirWeapon) {
    struct Case {
        int weaponB, weaponR;
        std::set<std::string> kept;
    };
    // Each case lists the pools that must survive; all others must be gone. In the 16 against 25
    // case PortalBleu stays but PortalRouge goes, which shows that the side counts as well as the
    // weapon.
    const std::vector<Case> cases = {
        {7, 1, {"FlecheBLeu"}},               // bow against sword
        {1, 7, {"FlecheRouge"}},              // and the other way round
        {15, 15, {"BombBleu", "BombRouge"}},  // both throw bombs
        {16, 25, {"PortalBleu", "LightSaberRouge"}},
        {27, 30, {"PiocheBleu", "EncreRouge"}},
        {2, 3, {}},  // no pooled weapon: every pool goes
    };
    for (const Case& c : cases) {
        auto t = fight({.weaponB = c.weaponB, .weaponR = c.weaponR});
        for (const WeaponRow& r : table()) {
            for (const std::string& pool : {r.bluePool, r.redPool}) {
                if (pool.empty()) continue;
                const bool kept = c.kept.count(pool) > 0;
                for (int i = 0; i < 2; ++i) {
                    const std::string name = pool + " (" + std::to_string(i) + ")";
                    // One comparison covers both directions: a kept pool must still have both its
                    // objects, a dropped one must have neither.
                    EXPECT_EQ(object(*t, name) != nullptr, kept)
                        << name << " with " << c.weaponB << " against " << c.weaponR;
                }
            }
        }
    }
}

TEST_F(Loadout, BothRandomWithRandomSameGiveBothFightersTheSameWeapon) {
    auto t = fight({});
    // Two independent draws from 30 would agree about once in 30 rounds, so 40 agreements in a row
    // cannot be put down to luck.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        again(*t, {.RandomSameWeapon = true}, seed);
        game::weaponChoose* w = loadoutOf(*t);
        EXPECT_EQ(w->Choose1, w->Choose2) << "seed " << seed;
        // Checked first because expectedLeft looks the weapon up in the table, where 0 would
        // throw.
        ASSERT_GE(w->blueWeapon(), 1);
        EXPECT_EQ(w->blueWeapon(), w->redWeapon()) << "seed " << seed;
        EXPECT_EQ(left(*t, "Perso"), expectedLeft(w->blueWeapon(), 0, true));
        EXPECT_EQ(left(*t, "Perso 2"), expectedLeft(w->blueWeapon(), 0, false));
    }
}

// Guards against one draw being used for both sides when the menu did not ask for it.
TEST_F(Loadout, WithoutRandomSameTheTwoDrawsAreIndependent) {
    int differ = 0, same = 0;
    auto t = fight({});
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        again(*t, {}, seed);
        game::weaponChoose* w = loadoutOf(*t);
        (w->blueWeapon() == w->redWeapon() ? same : differ) += 1;
    }
    // Even draws agree in about 2 of 60 rounds. The rounds add up to 60, so both bounds allow at
    // most 9 agreements, which leaves wide room for chance.
    EXPECT_GT(differ, 50);
    EXPECT_LT(same, 10);
}

TEST_F(Loadout, ARandomSideAlwaysCarriesOneOfTheThirtyWeaponsAndEveryOneCanComeUp) {
    // Only the Blue side draws: Red's fixed choice must not disturb it.
    std::set<int> seen;
    auto t = fight({});
    // With even draws, the chance that 400 rounds miss one given weapon is roughly one in a
    // million. The seeds are fixed, so the outcome is the same on each run.
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        again(*t, {.weaponB = 0, .weaponR = 12}, seed);
        game::weaponChoose* w = loadoutOf(*t);
        ASSERT_GE(w->Choose1, 0) << "seed " << seed;
        ASSERT_LE(w->Choose1, 29) << "seed " << seed;
        EXPECT_EQ(w->Choose2, game::weaponChoose::kNoDraw);
        // The draw counts from 0 and the table from 1: a draw of 0 is weapon 1, a draw of 29 is
        // weapon 30.
        ASSERT_EQ(w->blueWeapon(), w->Choose1 + 1);
        ASSERT_EQ(left(*t, "Perso"), expectedLeft(w->Choose1 + 1, 0, true)) << "seed " << seed;
        ASSERT_EQ(left(*t, "Perso 2"), expectedLeft(12, 0, false));
        seen.insert(w->blueWeapon());
    }
    EXPECT_EQ(seen.size(), 30u) << "index 30 (the draw's top end, 29) must come up too";
    EXPECT_EQ(seen.count(0), 0u);
}

TEST_F(Loadout, AccessoryIndicesIncludingZeroShowTheMatchingAccessoryOfEachSide) {
    struct Case {
        int blue, red;
    };
    // Covers both ends of the range on each side or the other, and unequal pairs, so that swapped
    // sides would show. Both weapons are fixed at 1, so nothing is drawn.
    for (Case c : {Case{0, 0}, Case{0, 28}, Case{14, 0}, Case{28, 7}}) {
        auto t = fight({.weaponB = 1, .weaponR = 1, .AccesorieB = c.blue, .AccesorieR = c.red});
        const std::string b = "Perso/Accessory " + std::to_string(c.blue);
        const std::string r = "Perso 2/Accessory " + std::to_string(c.red);
        // Stops here if the accessory was removed, since the checks below go through the pointer.
        ASSERT_TRUE(object(*t, b)) << b;
        ASSERT_TRUE(object(*t, r)) << r;
        EXPECT_TRUE(object(*t, b)->activeInHierarchy());
        EXPECT_TRUE(object(*t, r)->activeInHierarchy());
        EXPECT_EQ(left(*t, "Perso"), expectedLeft(1, c.blue, true)) << "one accessory, no other";
        EXPECT_EQ(left(*t, "Perso 2"), expectedLeft(1, c.red, false));
    }
}

TEST_F(Loadout, AChoiceOutsideTheTableIsReportedAndDrawnInstead) {
    // Takes the nearest values outside on both sides, -1 and 31, and one far off. Zero is missing
    // because it is a valid way to ask for a draw.
    for (int bad : {-1, 31, 99}) {
        auto t = fight({.weaponB = bad, .weaponR = 4}, 7);
        game::weaponChoose* w = loadoutOf(*t);
        // The report has to name both the field and the value, such as "GameManager.weaponB = 31".
        EXPECT_TRUE(t->logged("GameManager.weaponB = " + std::to_string(bad))) << bad;
        ASSERT_GE(w->Choose1, 0);
        ASSERT_LE(w->Choose1, 29);
        // The replacement goes through the normal draw, so Choose1 is set and the weapon is again
        // the draw plus one.
        EXPECT_EQ(left(*t, "Perso"), expectedLeft(w->Choose1 + 1, 0, true))
            << "the fighter is armed, not left empty-handed";
    }
}

TEST_F(Loadout, WithoutTheMenusObjectBothFightersAreArmedAtRandomAndItIsReported) {
    // Spelled out instead of calling fight, which always writes the menu's object.
    write({}, false);
    TestRuntime t({.assetRoot = assets.root(), .physics = false, .seed = 3});
    t.load("duel");
    t.frame();
    game::weaponChoose* w = loadoutOf(t);
    EXPECT_TRUE(t.logged("no \"GameManager\" object"));
    EXPECT_FALSE(w->SkinChoose);
    ASSERT_GE(w->blueWeapon(), 1);
    ASSERT_GE(w->redWeapon(), 1);
    // With no choices to read, each side falls back to accessory 0, and its weapon comes from the
    // loadout itself.
    EXPECT_EQ(left(t, "Perso"), expectedLeft(w->blueWeapon(), 0, true));
    EXPECT_EQ(left(t, "Perso 2"), expectedLeft(w->redWeapon(), 0, false));
}

}  // namespace
