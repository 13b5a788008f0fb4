/*
 * Instantiates each fighter template on its own, with no scene loaded, and compares it with a
 * table of where every weapon part sits and what holds it. One loop serves both sides: the side
 * picks the column of names, the layer, the flags and the accessory marker to expect. A second
 * pass over the fighter's direct children collects the accessories by number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/combat/damage/CollisionWeapon.h"
#include "game/match/loadout/Effacable.h"
#include "game/match/menu/SkinBleu.h"
#include "game/match/menu/SkinRouge.h"
#include "tests/support/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

// Where each weapon object of the table sits in its fighter, Blue then Red, and the fighter body
// that holds it ("" for a part held by the weapon's own first part).
struct Held {
    const char* blue;
    const char* red;
    // Must not be null, because the test reads its first character to tell the two kinds of holder
    // apart.
    const char* by;
};

// Paths are relative to the fighter, and a slash marks a second part nested under the first.
// Nesting does not settle the holder: "Boot1/Boot11" lies under Boot1 but is hinged to "Main 2",
// while "Marteau11/Marteau1" has "" and hangs from Marteau11 itself.
const std::vector<Held>& held() {
    static const std::vector<Held> h = {
        {"Sword1", "Sword2", "Main"},
        {"Marteau11", "Marteau22", "Main"},
        {"Marteau11/Marteau1", "Marteau22/Marteau2", ""},
        {"Grappin1", "Grappin2", "Main"},
        {"Grappin1/Grappin11", "Grappin2/Grappin22", ""},
        {"Shoot1", "Shoot2", "Main"},
        {"Baguette11", "Baguette22", "Main"},
        {"Baguette11/Baguette1", "Baguette22/Baguette2", ""},
        {"Yoyo1", "Yoyo2", "Main"},
        {"Arc1", "Arc2", "Main"},
        {"Boot1", "Boot2", "Main"},
        {"Boot1/Boot11", "Boot2/Boot22", "Main 2"},
        {"Punch1", "Punch2", "Main"},
        {"Punch1/Punch11", "Punch2/Punch22", "Main 2"},
        {"IceCream1", "IceCream2", "Main"},
        {"Chaussure1", "Chaussure2", "Tibia"},
        {"Chaussure1/Chaussure11", "Chaussure2/Chaussure22", "Tibia 2"},
        {"Knife1", "Knife2", "Main"},
        {"Guitare1", "Guitare2", "Main"},
        {"Katana1", "Katana2", "Main"},
        {"Bomb1", "Bomb2", "Main"},
        {"PortalGun1", "PortalGun2", "Main"},
        {"Faux1", "Faux2", "Main"},
        {"Scie1", "Scie2", "Main"},
        {"Scie1/Scie11", "Scie2/Scie22", ""},
        {"Hache1", "Hache2", "Main"},
        {"Lance1", "Lance2", "Main"},
        {"Sniper1", "Sniper2", "Main"},
        {"Bouclier1", "Bouclier2", "Main"},
        {"Gauntlet1", "Gauntlet2", "Main"},
        {"Spear11", "Spear22", "Main"},
        {"Spear11/Spear1", "Spear22/Spear2", "Main 2"},
        {"Lightsaber1", "Lightsaber2", "Main"},
        {"Lightsaber1/Lightsaber11", "Lightsaber2/Lightsaber22", "Main 2"},
        {"Bazouka1", "Bazouka2", "Main"},
        {"Pioche11", "Pioche22", "Main"},
        {"Pioche11/Pioche1", "Pioche22/Pioche2", ""},
        {"Shuriken1", "Shuriken2", "Main"},
        {"IronHand1", "IronHand2", "Main"},
        {"Pinceau11", "Pinceau22", "Main"},
        {"Pinceau11/Pinceau1", "Pinceau22/Pinceau2", ""},
    };
    return h;
}

// Writing a field needs a context, but the one field read through this is a bool, so no path is
// ever wanted.
struct NoPaths : engine::WriteContext {
    engine::Json pathOf(const engine::GameObject*) const override { return nullptr; }
};

// The weapon controller's side flag, read by field name (each weapon has its own class).
bool controllerSide(const engine::GameObject& g) {
    for (auto& c : g.components()) {
        const engine::ComponentType* type = c->type();
        if (!type) continue;
        // The first component that declares the field decides; the others on the object, such as
        // the collision one, are passed over.
        if (const engine::FieldInfo* f = type->findField("PlayerOneOrTwo")) {
            return f->write(type->self(c.get()), NoPaths{}).get<bool>();
        }
    }
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // false handed back. On the Blue side false equals the expected value, so this record is what
    // fails the test there.
    ADD_FAILURE() << g.name << " has no weapon controller";
    return false;
}

// Both fighter templates carry every weapon object of their side under the side's name, on the
// side's weapon layer, with the side's flags, hinged to the right body of the same fighter; and
// the 29 accessories with the side's marker.
TEST(weaponChooseFighters, EachFighterCarriesItsSidesWeaponObjectsAndAccessories) {
    TestRuntime t({.assetRoot = {}, .presentation = true});
    struct Side {
        const char* tmpl;
        bool red;
    };
    for (Side side : {Side{"fighter", false}, Side{"fighter_red", true}}) {
        SCOPED_TRACE(side.tmpl);
        engine::GameObject* f = t.rt().instantiate(side.tmpl);
        ASSERT_TRUE(f);
        for (const Held& h : held()) {
            const std::string path = side.red ? h.red : h.blue;
            SCOPED_TRACE(path);
            engine::GameObject* part = f->findChild(path);
            ASSERT_TRUE(part);
            // Parts start hidden in the template; the loadout shows the chosen ones.
            EXPECT_FALSE(part->activeSelf());
            EXPECT_EQ(part->layer(), side.red ? 12 : 9);
            auto* cw = part->getComponent<game::CollisionWeapon>();
            ASSERT_TRUE(cw);
            // Both flags are compared, so a part that claims both sides or neither fails.
            EXPECT_EQ(cw->RedObject, side.red);
            EXPECT_EQ(cw->BlueObject, !side.red);
            auto* joint = part->getComponent<engine::Joint2D>();
            ASSERT_TRUE(joint);
            engine::Rigidbody2D* to = joint->connectedBody.get();
            ASSERT_TRUE(to) << "a part tied to the world would pin the weapon in the air";
            // An empty name means the holder is the part's own parent, checked in the else branch.
            if (*h.by) {
                EXPECT_EQ(to->gameObject().name, h.by);
                // Both fighters have bodies of the same names, so the name alone would not show
                // that the joint stays within this fighter. The holder must also be a direct child
                // of it.
                EXPECT_EQ(to->gameObject().parentObject(), f) << "a body of this fighter";
                // A hand holds its weapon by the grip: the hinge anchor sits on the hand's
                // centre in the resting pose (a flail hangs on its rope instead).
                auto* hinge = dynamic_cast<engine::HingeJoint2D*>(joint);
                // The prefix test takes in "Main" and "Main 2" but leaves out the "Tibia" bodies.
                // Joints that are not hinges give a null cast and skip the grip check.
                if (hinge && to->gameObject().name.rfind("Main", 0) == 0) {
                    // The anchor is in the part's own space and has to be turned into world space
                    // before it can be compared with the hand's position.
                    const engine::Vec2 grip = part->transform().transformPoint(hinge->anchor());
                    const engine::Vec3 hand = to->transform().position();
                    EXPECT_NEAR(grip.x, hand.x, 0.05f);
                    EXPECT_NEAR(grip.y, hand.y, 0.05f);
                }
            } else {
                EXPECT_EQ(&to->gameObject(), part->parentObject()) << "held by its first part";
            }
            // Asked only of first parts, because controllerSide records a failure for an object
            // that has no controller.
            if (part->parentObject() == f) {
                EXPECT_EQ(controllerSide(*part), side.red) << "the controller's side";
            }
        }
        int accessories = 0;
        std::vector<bool> seen(29, false);
        for (engine::Transform* c : f->transform().children()) {
            engine::GameObject& g = c->gameObject();
            // -1 stands for "no marker of this side". A child that carries only the other side's
            // marker is skipped too, and then shows up as a shortfall in the count of 29.
            const int num =
                side.red
                    ? (g.getComponent<game::SkinRouge>() ? g.getComponent<game::SkinRouge>()->num
                                                         : -1)
                    : (g.getComponent<game::SkinBleu>() ? g.getComponent<game::SkinBleu>()->num
                                                        : -1);
            if (num < 0) continue;
            SCOPED_TRACE(g.name);
            EXPECT_FALSE(g.getComponent<game::SkinBleu>() && g.getComponent<game::SkinRouge>())
                << "one side's marker only";
            ASSERT_GE(num, 0);
            // Must stop the test rather than just record, since num indexes the 29 entries of seen
            // on the next lines: 28 is the last valid one.
            ASSERT_LE(num, 28);
            EXPECT_FALSE(seen[num]) << "accessory " << num << " twice";
            seen[num] = true;
            ++accessories;
            EXPECT_FALSE(g.activeSelf());
            // Unchosen objects are removed by this marker; an accessory without it would stay on
            // the fighter next to the chosen one.
            EXPECT_TRUE(g.getComponent<game::Effacable>());
            auto* weld = g.getComponent<engine::Joint2D>();
            ASSERT_TRUE(weld && weld->connectedBody);
            EXPECT_EQ(weld->connectedBody->gameObject().tag, "tete") << "worn on the head";
        }
        // With the range and duplicate checks above, 29 markers mean that each number from 0 to 28
        // is present once.
        EXPECT_EQ(accessories, 29);
        t.rt().destroy(f);
    }
    // Removals happen at the end of a frame, so one is run after both fighters have been
    // destroyed.
    t.frame();
}

}  // namespace
