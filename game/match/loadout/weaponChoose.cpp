/*
 * Turns the menu's choices into two armed fighters when the component wakes. awake copies the
 * settings, replaces unknown weapon indices, draws for a side left on random, then walks the
 * catalogue rows and switches on the objects they name. Those names reach the members through two
 * name-to-member lists, which also feed the reflection. Cleanup comes last because it depends on
 * what was shown: marked objects still inactive go first, then the pools of weapons a side does
 * not carry.
 */
#include "game/match/loadout/weaponChoose.h"

#include <string>

#include "engine/assets/AssetError.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/loadout/Effacable.h"
#include "game/match/loadout/WeaponCatalogue.h"
#include "game/match/loadout/WeaponIndex.h"
#include "game/match/menu/SkinBleu.h"
#include "game/match/menu/SkinRouge.h"
#include "game/match/settings/GameManager.h"

namespace game {

using W = weaponChoose;

namespace {

// Every weapon object field and pool field by name, in declaration order: what describe()
// shows and what the catalogue's names resolve to.
template <class F>
void eachObjectField(F&& f) {
    // The string must match what the catalogue writes, since lookups compare this text. A member
    // missing from this list is neither described nor found by name.
    f("Sword1", &W::Sword1);
    f("Sword2", &W::Sword2);
    f("Marteau11", &W::Marteau11);
    f("Marteau1", &W::Marteau1);
    f("Marteau22", &W::Marteau22);
    f("Marteau2", &W::Marteau2);
    f("Grappin1", &W::Grappin1);
    f("Grappin11", &W::Grappin11);
    f("Grappin2", &W::Grappin2);
    f("Grappin22", &W::Grappin22);
    f("Shoot1", &W::Shoot1);
    f("Shoot2", &W::Shoot2);
    f("Baguette11", &W::Baguette11);
    f("Baguette1", &W::Baguette1);
    f("Baguette22", &W::Baguette22);
    f("Baguette2", &W::Baguette2);
    f("Yoyo1", &W::Yoyo1);
    f("Yoyo2", &W::Yoyo2);
    f("Arc1", &W::Arc1);
    f("Arc2", &W::Arc2);
    f("Boot1", &W::Boot1);
    f("Boot11", &W::Boot11);
    f("Boot2", &W::Boot2);
    f("Boot22", &W::Boot22);
    f("Punch1", &W::Punch1);
    f("Punch11", &W::Punch11);
    f("Punch22", &W::Punch22);
    f("Punch2", &W::Punch2);
    f("IceCream1", &W::IceCream1);
    f("IceCream2", &W::IceCream2);
    f("Chaussure1", &W::Chaussure1);
    f("Chaussure11", &W::Chaussure11);
    f("Chaussure2", &W::Chaussure2);
    f("Chaussure22", &W::Chaussure22);
    f("Knife1", &W::Knife1);
    f("Knife2", &W::Knife2);
    f("Guitare1", &W::Guitare1);
    f("Guitare2", &W::Guitare2);
    f("Katana1", &W::Katana1);
    f("Katana2", &W::Katana2);
    f("Bomb1", &W::Bomb1);
    f("Bomb2", &W::Bomb2);
    f("PortalGun1", &W::PortalGun1);
    f("PortalGun2", &W::PortalGun2);
    f("Faux1", &W::Faux1);
    f("Faux2", &W::Faux2);
    f("Scie1", &W::Scie1);
    f("Scie11", &W::Scie11);
    f("Scie2", &W::Scie2);
    f("Scie22", &W::Scie22);
    f("Hache1", &W::Hache1);
    f("Hache2", &W::Hache2);
    f("Lance1", &W::Lance1);
    f("Lance2", &W::Lance2);
    f("Sniper1", &W::Sniper1);
    f("Sniper2", &W::Sniper2);
    f("Bouclier1", &W::Bouclier1);
    f("Bouclier2", &W::Bouclier2);
    f("Gauntlet1", &W::Gauntlet1);
    f("Gauntlet2", &W::Gauntlet2);
    f("Spear11", &W::Spear11);
    f("Spear1", &W::Spear1);
    f("Spear22", &W::Spear22);
    f("Spear2", &W::Spear2);
    f("Lightsaber1", &W::Lightsaber1);
    f("Lightsaber11", &W::Lightsaber11);
    f("Lightsaber2", &W::Lightsaber2);
    f("Lightsaber22", &W::Lightsaber22);
    f("Bazouka1", &W::Bazouka1);
    f("Bazouka2", &W::Bazouka2);
    f("Pioche11", &W::Pioche11);
    f("Pioche1", &W::Pioche1);
    f("Pioche22", &W::Pioche22);
    f("Pioche2", &W::Pioche2);
    f("Shuriken1", &W::Shuriken1);
    f("Shuriken2", &W::Shuriken2);
    f("IronHand1", &W::IronHand1);
    f("IronHand2", &W::IronHand2);
    f("Pinceau11", &W::Pinceau11);
    f("Pinceau1", &W::Pinceau1);
    f("Pinceau22", &W::Pinceau22);
    f("Pinceau2", &W::Pinceau2);
}

template <class F>
void eachPoolField(F&& f) {
    // Capitals count: a row asking for "FlecheBleu" would not find "FlecheBLeu" and would end in
    // noField.
    f("FlecheBLeu", &W::FlecheBLeu);
    f("FlecheRouge", &W::FlecheRouge);
    f("BombBleu", &W::BombBleu);
    f("BombRouge", &W::BombRouge);
    f("PiocheBleu", &W::PiocheBleu);
    f("PiocheRouge", &W::PiocheRouge);
    f("PortalBleu", &W::PortalBleu);
    f("PortalRouge", &W::PortalRouge);
    f("LightSaberBleu", &W::LightSaberBleu);
    f("LightSaberRouge", &W::LightSaberRouge);
    f("EncreBleu", &W::EncreBleu);
    f("EncreRouge", &W::EncreRouge);
}

}  // namespace

void weaponChoose::describe(engine::Fields<weaponChoose>& f) {
    f.field("SkinChoose", &weaponChoose::SkinChoose);
    f.field("Choose1", &weaponChoose::Choose1);
    f.field("Choose2", &weaponChoose::Choose2);
    eachObjectField([&](const char* name, Obj W::*m) { f.field(name, m); });
    eachPoolField([&](const char* name, Pool W::*m) { f.field(name, m); });
}

// Walks the whole list and keeps the first match. The result points into this component, so it
// must not outlive it.
weaponChoose::Obj* weaponChoose::objectField(const std::string& name) {
    Obj* out = nullptr;
    eachObjectField([&](const char* n, Obj W::*m) {
        if (!out && name == n) out = &(this->*m);
    });
    return out;
}

weaponChoose::Pool* weaponChoose::poolField(const std::string& name) {
    Pool* out = nullptr;
    eachPoolField([&](const char* n, Pool W::*m) {
        if (!out && name == n) out = &(this->*m);
    });
    return out;
}

namespace {

// What the menu chose. A fight scene opened without the menu's object (a test fixture, a
// scene opened by hand) arms both fighters at random with the first accessory, the menu's
// own defaults.
struct Choices {
    int weaponB = 0;
    int weaponR = 0;
    int AccesorieB = 0;
    int AccesorieR = 0;
    bool RandomSameWeapon = false;
};

// A weapon index the catalogue does not know would leave that fighter unarmed for the round;
// it is reported and drawn like a random choice instead.
int checkedIndex(int index, int count, const char* field) {
    // Both ends are valid. With a count of 30, 0 and 30 pass, while -1 and 31 are logged and
    // become 0.
    if (index >= 0 && index <= count) return index;
    engine::Log::error(std::string("weaponChoose: GameManager.") + field + " = " +
                       std::to_string(index) + " is not a weapon index (0.." +
                       std::to_string(count) + "); drawing one");
    return WeaponIndex::kRandom;
}

// A catalogue row naming an object or pool this component has no field for is bad data: the
// row could never be shown or cleaned up.
[[noreturn]] void noField(const WeaponCatalogue& cat, const WeaponEntry& e, const std::string& what,
                          const std::string& name) {
    // Row indices start at 1 but the message gives the position in the JSON array, so index 1 is
    // reported as weapons[0].
    throw engine::LoadError(cat.file() + ": weapons[" + std::to_string(e.index - 1) + "]." + what +
                            ": weaponChoose has no " + "field \"" + name + "\"");
}

void show(weaponChoose& w, const WeaponCatalogue& cat, const WeaponEntry& e,
          const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        W::Obj* o = w.objectField(n);
        // An unknown name is an error in the catalogue and throws; a known field whose reference
        // is empty is just skipped.
        if (!o) noField(cat, e, "parts", n);
        if (engine::GameObject* g = o->get()) g->setActive(true);
    }
}

void destroyPool(engine::Runtime& rt, weaponChoose& w, const WeaponCatalogue& cat,
                 const WeaponEntry& e, const std::string& name) {
    W::Pool* pool = w.poolField(name);
    if (!pool) noField(cat, e, "pool", name);
    // Destroys the pooled objects but does not clear the list itself.
    for (const W::Obj& o : *pool) rt.destroy(o.get());
}

}  // namespace

void weaponChoose::awake() {
    engine::Runtime& rt = runtime();
    const WeaponCatalogue& cat = WeaponCatalogue::of(rt);
    Choices c;
    // Cleared first, so that without a settings object the defaults in Choices apply and not an
    // earlier reference.
    SkinChoose = nullptr;
    if (engine::GameObject* g = MatchContext::of(rt).settingsObject())
        SkinChoose = g->getComponent<GameManager>();
    if (GameManager* gm = SkinChoose.get()) {
        // A copy: the corrections made below never reach the menu's settings.
        c = {gm->weaponB, gm->weaponR, gm->AccesorieB, gm->AccesorieR, gm->RandomSameWeapon};
    } else {
        engine::Log::error(
            "weaponChoose: no \"GameManager\" object; both fighters armed at random");
    }
    c.weaponB = checkedIndex(c.weaponB, cat.count(), "weaponB");
    c.weaponR = checkedIndex(c.weaponR, cat.count(), "weaponR");

    Choose1 = kNoDraw;
    Choose2 = kNoDraw;
    // Draws are zero-based: with 30 weapons they run 0 to 29, and a draw of 29 stands for index
    // 30. kNoDraw (31) matches no row only while every index stays below 32.
    const int lastDraw = cat.count() - 1;
    if (c.weaponB == WeaponIndex::kRandom) Choose1 = rt.random().intInclusive(0, lastDraw);
    if (c.weaponR == WeaponIndex::kRandom) {
        // Red draws even if the next line replaces the result, so two random sides use two draws
        // whether or not they share a weapon.
        Choose2 = rt.random().intInclusive(0, lastDraw);
        if (c.weaponB == WeaponIndex::kRandom && c.RandomSameWeapon) Choose2 = Choose1;
    }

    // Accessories are inactive until chosen; an accessory index is a plain number, 0 included.
    for (SkinBleu* s : rt.findObjectsOfType<SkinBleu>(true)) {
        // No range check is needed: a number that no accessory carries simply shows none.
        if (s->num == c.AccesorieB) s->gameObject().setActive(true);
    }
    for (SkinRouge* s : rt.findObjectsOfType<SkinRouge>(true)) {
        if (s->num == c.AccesorieR) s->gameObject().setActive(true);
    }

    blueWeapon_ = redWeapon_ = 0;
    for (const WeaponEntry& e : cat.weapons()) {
        // A side matches by its chosen index or by its draw, not both: weaponB = 5 leaves Choose1
        // at kNoDraw, while weaponB = 0 with Choose1 = 4 also arms row 5. Index 0 itself matches
        // no row, as rows start at 1.
        if (c.weaponB == e.index || Choose1 == e.index - 1) {
            show(*this, cat, e, e.blueObjects());
            blueWeapon_ = e.index;
        }
    }
    for (const WeaponEntry& e : cat.weapons()) {
        if (c.weaponR == e.index || Choose2 == e.index - 1) {
            show(*this, cat, e, e.redObjects());
            redWeapon_ = e.index;
        }
    }

    // Must follow the weapon and accessory steps, because being inactive is what marks an object
    // as unused here. Run earlier, it would destroy the chosen weapon too. An object under an
    // inactive parent also counts as inactive.
    for (Effacable* e : rt.findObjectsOfType<Effacable>(true)) {
        if (!e->gameObject().activeInHierarchy()) rt.destroy(&e->gameObject());
    }

    // The sides are judged separately: if only Blue carries the weapon, its blue pool stays and
    // the red one goes.
    for (const WeaponEntry* e : cat.pooled()) {
        if (blueWeapon_ != e->index) destroyPool(rt, *this, cat, *e, e->pool.blue);
        if (redWeapon_ != e->index) destroyPool(rt, *this, cat, *e, e->pool.red);
    }
}

}  // namespace game
