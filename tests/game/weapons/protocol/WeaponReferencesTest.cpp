#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/match/loadout/WeaponCatalogue.h"
#include "game/weapons/protocol/Hammer.h"
#include "tests/support/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

// The references each controller's content must give it, by field name: a field left unset
// here is a part the weapon lacks (the hammer once had no knock-back field at all). Only the
// fields the controller classes declare today are listed.
struct Refs {
    const char* controller;
    std::vector<const char*> fields;
};

const std::vector<Refs>& referenceFields() {
    static const std::vector<Refs> r = {
        {"Sword",
         {"rbSword", "Gaz", "SwordCharge", "Jambe1", "Jambe2", "Jambecode1", "Jambecode2"}},
        {"Hammer",
         {"rbSword", "Gaz", "SwordCharge", "Jambe1", "Jambe2", "Jambecode1", "Jambecode2",
          "KnockBack", "KnockBackTaille"}},
    };
    return r;
}

struct Paths : engine::WriteContext {
    engine::Json pathOf(const engine::GameObject* g) const override {
        return g ? engine::Json(g->path()) : engine::Json();
    }
};

// Each weapon of the catalogue, shown on each fighter as the loadout shows it, then read back
// through its controller's described fields once it has woken.
TEST(WeaponReferences, EveryWeaponsContentSetsTheReferencesItsControllerReads) {
    TestRuntime t({.assetRoot = {}, .presentation = true});
    const game::WeaponCatalogue& cat = game::WeaponCatalogue::of(t.rt());
    for (const Refs& refs : referenceFields()) {
        const game::WeaponEntry* row = nullptr;
        for (auto& w : cat.weapons()) {
            if (w.controller == refs.controller) row = &w;
        }
        ASSERT_TRUE(row) << refs.controller << " is in no catalogue row";
        for (bool red : {false, true}) {
            SCOPED_TRACE(std::string(refs.controller) + (red ? " (Red)" : " (Blue)"));
            engine::GameObject* f = t.rt().instantiate(red ? "fighter_red" : "fighter");
            ASSERT_TRUE(f);
            engine::GameObject* root =
                f->findChild(red ? row->parts.front().red : row->parts.front().blue);
            ASSERT_TRUE(root);
            for (const std::string& name : red ? row->redObjects() : row->blueObjects()) {
                engine::GameObject* part = name == root->name ? root : root->findChild(name);
                ASSERT_TRUE(part) << name;
                part->setActive(true);
            }
            t.frame();
            const engine::ComponentType* type =
                engine::ComponentRegistry::instance().find(refs.controller);
            ASSERT_TRUE(type);
            engine::Component* controller = nullptr;
            for (auto& c : root->components()) {
                if (c->type() == type) controller = c.get();
            }
            ASSERT_TRUE(controller);
            for (const char* field : refs.fields) {
                const engine::FieldInfo* info = type->findField(field);
                ASSERT_TRUE(info) << field;
                EXPECT_FALSE(info->write(type->self(controller), Paths{}).is_null())
                    << field << " is left unset by the content";
            }
            t.rt().destroy(f);
            t.frame();
        }
    }
}

// The hammer's field is a trigger around its head on the side's weapon layer, and creation
// gives it the hammer's force and radius.
TEST(WeaponReferences, TheHammersKnockBackFieldSitsOnItsHeadWithItsCreationValues) {
    TestRuntime t({.assetRoot = {}, .presentation = true});
    for (bool red : {false, true}) {
        engine::GameObject* f = t.rt().instantiate(red ? "fighter_red" : "fighter");
        engine::GameObject* head = f->findChild(red ? "Marteau22/Marteau2" : "Marteau11/Marteau1");
        ASSERT_TRUE(head);
        head->parentObject()->setActive(true);
        head->setActive(true);
        t.frame();
        auto* hammer = head->parentObject()->getComponent<game::Hammer>();
        ASSERT_TRUE(hammer && hammer->KnockBack && hammer->KnockBackTaille);
        EXPECT_EQ(hammer->KnockBack->gameObject().parentObject(), head);
        EXPECT_EQ(hammer->KnockBack->forceMagnitude, game::Hammer::kKnockBackForce);
        EXPECT_FLOAT_EQ(hammer->KnockBackTaille->radius(), game::Hammer::kKnockBackRadius);
        EXPECT_TRUE(hammer->KnockBackTaille->isTrigger());
        EXPECT_EQ(hammer->KnockBack->gameObject().layer(), red ? 12 : 9);
        t.rt().destroy(f);
        t.frame();
    }
}

}  // namespace
