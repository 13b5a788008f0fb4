#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/damage/CollisionWeapon.h"
#include "game/combat/fighter/DestroyInTime.h"
#include "game/match/loadout/Effacable.h"
#include "game/weapons/projectile/ball.h"
#include "tests/support/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

// Each weapon template with the Blue objects the loadout shows (the root first, then its
// companion part) and the controller class the root carries.
struct WeaponCase {
    const char* tmpl;
    std::vector<std::string> parts;
    const char* controller;
};

const std::vector<WeaponCase>& weapons() {
    static const std::vector<WeaponCase> w = {
        {"weapon_sword", {"Sword1"}, "Sword"},
        {"weapon_hammer", {"Marteau11", "Marteau1"}, "Hammer"},
        {"weapon_grappin", {"Grappin1", "Grappin11"}, "grappin"},
        {"weapon_gun", {"Shoot1"}, "Gun"},
        {"weapon_baguette", {"Baguette11", "Baguette1"}, "Baguette"},
        {"weapon_yoyo", {"Yoyo1"}, "Yoyo"},
        {"weapon_arc", {"Arc1"}, "Arc"},
        {"weapon_boomerang", {"Boot1", "Boot11"}, "Boomerang"},
        {"weapon_gauntlet", {"Punch1", "Punch11"}, "Gauntlet"},
        {"weapon_icecream", {"IceCream1"}, "IceCream"},
        {"weapon_boot", {"Chaussure1", "Chaussure11"}, "Boot"},
        {"weapon_knife", {"Knife1"}, "Knife"},
        {"weapon_guitarre", {"Guitare1"}, "Guitarre"},
        {"weapon_katana", {"Katana1"}, "katana"},
        {"weapon_bomb", {"Bomb1"}, "bomb"},
        {"weapon_portalgun", {"PortalGun1"}, "PortalGun"},
        {"weapon_faux", {"Faux1"}, "Faux"},
        {"weapon_sci", {"Scie1", "Scie11"}, "SCi"},
        {"weapon_hache", {"Hache1"}, "Hache"},
        {"weapon_lance", {"Lance1"}, "Lance"},
        {"weapon_sniper", {"Sniper1"}, "Sniper"},
        {"weapon_bouclier", {"Bouclier1"}, "Bouclier"},
        {"weapon_infinity", {"Gauntlet1"}, "InfinityGauntlet"},
        {"weapon_lancier", {"Spear11", "Spear1"}, "Lancier"},
        {"weapon_lightsab", {"Lightsaber1", "Lightsaber11"}, "lightsab"},
        {"weapon_bazouka", {"Bazouka1"}, "Bazouka"},
        {"weapon_pioche", {"Pioche11", "Pioche1"}, "Pioche"},
        {"weapon_shuriken", {"Shuriken1"}, "Shuriken"},
        {"weapon_ironhand", {"IronHand1"}, "IronHand"},
        {"weapon_pinceau", {"Pinceau11", "Pinceau1"}, "Pinceau"},
    };
    return w;
}

// The weapon parts under a root: every object carrying a body, in tree order.
// The weapon's own parts; the shots a weapon carries with it (ball, or any projectile on a
// DestroyInTime: the sceptre's crates and teleport carrier) fly free and are not parts.
std::vector<engine::GameObject*> bodies(engine::GameObject& root) {
    std::vector<engine::GameObject*> out;
    for (auto* rb : root.getComponentsInChildren<engine::Rigidbody2D>(true)) {
        if (rb->gameObject().getComponent<game::ball>()) continue;
        if (rb->gameObject().getComponent<game::DestroyInTime>()) continue;
        out.push_back(&rb->gameObject());
    }
    return out;
}

bool hasComponentNamed(const engine::GameObject& g, std::string_view type) {
    for (auto& c : g.components()) {
        if (c->typeName() == type) return true;
    }
    return false;
}

float centreOfMassY(engine::GameObject& root) {
    float m = 0, my = 0;
    for (auto* rb : root.getComponentsInChildren<engine::Rigidbody2D>(true)) {
        m += rb->mass();
        my += rb->mass() * rb->worldCenterOfMass().y;
    }
    return my / m;
}

float massOf(engine::GameObject& root) {
    float m = 0;
    for (auto* rb : root.getComponentsInChildren<engine::Rigidbody2D>(true)) m += rb->mass();
    return m;
}

TEST(WeaponTemplates, EveryWeaponLoadsAsInactiveMarkedPartsWithABodyAColliderAJointAndItsDamage) {
    TestRuntime t({.assetRoot = {}, .presentation = true});
    for (const WeaponCase& w : weapons()) {
        SCOPED_TRACE(w.tmpl);
        engine::GameObject* root = t.rt().instantiate(w.tmpl);
        ASSERT_TRUE(root);
        EXPECT_FALSE(root->activeSelf()) << "a weapon waits inactive until the loadout shows it";
        EXPECT_EQ(root->name, w.parts.front());
        EXPECT_TRUE(hasComponentNamed(*root, w.controller));
        std::vector<std::string> names;
        for (engine::GameObject* part : bodies(*root)) {
            names.push_back(part->name);
            SCOPED_TRACE(part->name);
            EXPECT_FALSE(part->activeSelf());
            EXPECT_EQ(part->tag, "arme");
            EXPECT_EQ(part->layer(), 9) << "Blue by default";
            EXPECT_GT(part->getComponent<engine::Rigidbody2D>()->mass(), 0);
            EXPECT_FALSE(part->getComponents<engine::Collider2D>().empty());
            EXPECT_TRUE(part->getComponent<engine::Joint2D>()) << "every part hangs on something";
            EXPECT_TRUE(part->getComponent<game::Effacable>()) << "removed when not chosen";
            EXPECT_TRUE(part->getComponent<engine::SpriteRenderer>() ||
                        part->getComponentInChildren<engine::SpriteRenderer>(true));
            auto* cw = part->getComponent<game::CollisionWeapon>();
            ASSERT_TRUE(cw);
            EXPECT_TRUE(cw->BlueObject);
            EXPECT_FALSE(cw->RedObject);
            EXPECT_GE(cw->DAMAGE, 0);
        }
        EXPECT_EQ(names, w.parts) << "the template holds exactly the table's objects";
        t.rt().destroy(root);
    }
    t.frame();
}

// Holds every weapon in a still hand, tipped a little off upright, for two seconds: it must sag
// under its own weight without flying apart, blowing up or leaving the hand, its welded parts
// must keep their shape, and the weights must read as the weapons look.
TEST(WeaponTemplates, EveryWeaponHangsFromTheHandInOnePieceWithItsOwnWeight) {
    TestRuntime t({.assetRoot = {}, .presentation = true});
    struct Hung {
        const WeaponCase* w;
        engine::GameObject* root;
        float x;
        std::vector<float> spans;  // each part's distance to the root part at the start
        float comY;
    };
    std::vector<Hung> hung;
    for (size_t i = 0; i < weapons().size(); ++i) {
        const WeaponCase& w = weapons()[i];
        engine::GameObject* root = t.rt().instantiate(w.tmpl);
        // Far apart, each on a hand of its own, so the weapons cannot touch one another.
        const engine::Vec3 at{static_cast<float>(i) * 12.0f, 0, 0};
        engine::GameObject* own = t.rt().createObject(std::string("Main ") + w.tmpl);
        own->transform().setPosition(at);
        auto* ownRb = own->addComponent<engine::Rigidbody2D>();
        ownRb->setBodyType(engine::RigidbodyType2D::Kinematic);
        // Placed the way the fighter holds it: the hinge anchor on the hand.
        root->transform().setRotation(-10);
        root->transform().setPosition(at);
        const engine::Vec2 anchorAt = root->transform().transformPoint(
            root->getComponent<engine::AnchoredJoint2D>()->anchor());
        root->transform().setPosition(at + engine::Vec3{at.x - anchorAt.x, -anchorAt.y, 0});
        Hung h{&w, root, at.x, {}, 0};
        for (engine::GameObject* part : bodies(*root)) {
            auto* j = part->getComponent<engine::Joint2D>();
            if (!j->connectedBody) j->setConnectedBody(ownRb);
            part->setActive(true);
            const engine::Vec3 d = part->transform().position() - at;
            h.spans.push_back(std::hypot(d.x, d.y));
        }
        h.comY = centreOfMassY(*root);
        hung.push_back(h);
    }
    t.steps(100);
    for (const Hung& h : hung) {
        SCOPED_TRACE(h.w->tmpl);
        const std::vector<engine::GameObject*> parts = bodies(*h.root);
        // Where the weapon holds on: its hinge anchor stays in the hand; a flail's head hangs
        // on its rope instead.
        const auto* joint = h.root->getComponent<engine::AnchoredJoint2D>();
        const engine::Vec2 grip = h.root->transform().transformPoint(joint->anchor());
        const float reach = dynamic_cast<const engine::DistanceJoint2D*>(joint)
                                ? static_cast<const engine::DistanceJoint2D*>(joint)->distance()
                                : 0.0f;
        EXPECT_LT(std::hypot(grip.x - h.x, grip.y), reach + 0.3f) << "held by the hand";
        for (size_t k = 0; k < parts.size(); ++k) {
            SCOPED_TRACE(parts[k]->name);
            engine::Vec3 p = parts[k]->transform().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_FALSE(parts[k]->getComponent<engine::Joint2D>()->broken());
            EXPECT_LT(std::hypot(p.x - h.x, p.y), 6.0f) << "still at its hand";
            const engine::Vec3 d = p - h.root->transform().position();
            if (k > 0 && parts[k]->getComponent<engine::Joint2D>()->connectedBody ==
                             h.root->getComponent<engine::Rigidbody2D>()) {
                EXPECT_NEAR(std::hypot(d.x, d.y), h.spans[k], 0.1f) << "joined to its handle";
            }
        }
        // Long weapons only: a glove sits on the fist, a boot and a flail head already hang low.
        if (h.comY > 0.3f) {
            EXPECT_LT(centreOfMassY(*h.root), h.comY - 0.05f) << "sags under its weight";
        }
    }
    auto mass = [&](const char* tmpl) {
        for (const Hung& h : hung) {
            if (std::string(h.w->tmpl) == tmpl) return massOf(*h.root);
        }
        return 0.0f;
    };
    EXPECT_GT(mass("weapon_hammer"), 2.5f * mass("weapon_sword")) << "a hammer is heavy-headed";
    EXPECT_GT(mass("weapon_sword"), mass("weapon_knife"));
    EXPECT_GT(mass("weapon_bouclier"), mass("weapon_sword")) << "a shield is broad and heavy";
    EXPECT_GT(mass("weapon_bazouka"), mass("weapon_gun"));
}

// The projectile pools: scene objects their weapons place and launch. They wait inactive and
// must not carry the removal marker, or the loadout would sweep them away with the unused
// weapons even when their weapon is carried.
TEST(WeaponTemplates, PoolObjectsWaitInactiveWithABodyAndDamageAndAreNotSweptAsUnusedWeapons) {
    TestRuntime t({.assetRoot = {}, .presentation = true});
    for (const char* tmpl :
         {"pool_fleche", "pool_bombe", "pool_tnt", "pool_rocher", "pool_piston", "pool_portail",
          "pool_eclair", "pool_poussee", "pool_encre", "pool_barre"}) {
        SCOPED_TRACE(tmpl);
        engine::GameObject* g = t.rt().instantiate(tmpl);
        ASSERT_TRUE(g);
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(g->layer(), 9);
        EXPECT_TRUE(g->getComponent<engine::Rigidbody2D>());
        EXPECT_FALSE(g->getComponents<engine::Collider2D>().empty());
        EXPECT_TRUE(g->getComponent<game::CollisionWeapon>());
        EXPECT_TRUE(g->getComponentsInChildren<game::Effacable>(true).empty());
        t.rt().destroy(g);
    }
    t.frame();
}

}  // namespace
