#include "game/match/loadout/weaponChoose.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/loadout/Effacable.h"
#include "game/match/loadout/WeaponIndex.h"
#include "game/match/menu/SkinBleu.h"
#include "game/match/menu/SkinRouge.h"
#include "game/match/settings/GameManager.h"

namespace game {

using W = weaponChoose;

const std::vector<W::Row>& weaponChoose::rows() {
    static const std::vector<Row> table = {
        {1, {&W::Sword1}, {&W::Sword2}},                                             // Sword
        {2, {&W::Marteau11, &W::Marteau1}, {&W::Marteau22, &W::Marteau2}},           // Hammer
        {3, {&W::Grappin1, &W::Grappin11}, {&W::Grappin2, &W::Grappin22}},           // grappin
        {4, {&W::Shoot1}, {&W::Shoot2}},                                             // Gun
        {5, {&W::Baguette11, &W::Baguette1}, {&W::Baguette22, &W::Baguette2}},       // Baguette
        {6, {&W::Yoyo1}, {&W::Yoyo2}},                                               // Yoyo
        {7, {&W::Arc1}, {&W::Arc2}},                                                 // Arc
        {8, {&W::Boot1, &W::Boot11}, {&W::Boot2, &W::Boot22}},                       // Boomerang
        {9, {&W::Punch1, &W::Punch11}, {&W::Punch22, &W::Punch2}},                   // Gauntlet
        {10, {&W::IceCream1}, {&W::IceCream2}},                                      // IceCream
        {11, {&W::Chaussure1, &W::Chaussure11}, {&W::Chaussure2, &W::Chaussure22}},  // Boot
        {12, {&W::Knife1}, {&W::Knife2}},                                            // Knife
        {13, {&W::Guitare1}, {&W::Guitare2}},                                        // Guitarre
        {14, {&W::Katana1}, {&W::Katana2}},                                          // katana
        {15, {&W::Bomb1}, {&W::Bomb2}},                                              // bomb
        {16, {&W::PortalGun1}, {&W::PortalGun2}},                                    // PortalGun
        {17, {&W::Faux1}, {&W::Faux2}},                                              // Faux
        {18, {&W::Scie1, &W::Scie11}, {&W::Scie2, &W::Scie22}},                      // SCi
        {19, {&W::Hache1}, {&W::Hache2}},                                            // Hache
        {20, {&W::Lance1}, {&W::Lance2}},                                            // Lance
        {21, {&W::Sniper1}, {&W::Sniper2}},                                          // Sniper
        {22, {&W::Bouclier1}, {&W::Bouclier2}},                                      // Bouclier
        {23, {&W::Gauntlet1}, {&W::Gauntlet2}},                      // InfinityGauntlet
        {24, {&W::Spear11, &W::Spear1}, {&W::Spear22, &W::Spear2}},  // Lancier
        {25, {&W::Lightsaber1, &W::Lightsaber11}, {&W::Lightsaber2, &W::Lightsaber22}},  // lightsab
        {26, {&W::Bazouka1}, {&W::Bazouka2}},                                            // Bazouka
        {27, {&W::Pioche11, &W::Pioche1}, {&W::Pioche22, &W::Pioche2}},                  // Pioche
        {28, {&W::Shuriken1}, {&W::Shuriken2}},                                          // Shuriken
        {29, {&W::IronHand1}, {&W::IronHand2}},                                          // IronHand
        {30, {&W::Pinceau11, &W::Pinceau1}, {&W::Pinceau22, &W::Pinceau2}},              // Pinceau
    };
    return table;
}

const std::vector<W::PoolRow>& weaponChoose::pools() {
    static const std::vector<PoolRow> table = {
        {7, &W::FlecheBLeu, &W::FlecheRouge},          {15, &W::BombBleu, &W::BombRouge},
        {27, &W::PiocheBleu, &W::PiocheRouge},         {16, &W::PortalBleu, &W::PortalRouge},
        {25, &W::LightSaberBleu, &W::LightSaberRouge}, {30, &W::EncreBleu, &W::EncreRouge},
    };
    return table;
}

void weaponChoose::describe(engine::Fields<weaponChoose>& f) {
    f.field("SkinChoose", &weaponChoose::SkinChoose);
    f.field("Choose1", &weaponChoose::Choose1);
    f.field("Choose2", &weaponChoose::Choose2);
    f.field("Sword1", &weaponChoose::Sword1);
    f.field("Sword2", &weaponChoose::Sword2);
    f.field("Marteau11", &weaponChoose::Marteau11);
    f.field("Marteau1", &weaponChoose::Marteau1);
    f.field("Marteau22", &weaponChoose::Marteau22);
    f.field("Marteau2", &weaponChoose::Marteau2);
    f.field("Grappin1", &weaponChoose::Grappin1);
    f.field("Grappin11", &weaponChoose::Grappin11);
    f.field("Grappin2", &weaponChoose::Grappin2);
    f.field("Grappin22", &weaponChoose::Grappin22);
    f.field("Shoot1", &weaponChoose::Shoot1);
    f.field("Shoot2", &weaponChoose::Shoot2);
    f.field("Baguette11", &weaponChoose::Baguette11);
    f.field("Baguette1", &weaponChoose::Baguette1);
    f.field("Baguette22", &weaponChoose::Baguette22);
    f.field("Baguette2", &weaponChoose::Baguette2);
    f.field("Yoyo1", &weaponChoose::Yoyo1);
    f.field("Yoyo2", &weaponChoose::Yoyo2);
    f.field("Arc1", &weaponChoose::Arc1);
    f.field("Arc2", &weaponChoose::Arc2);
    f.field("Boot1", &weaponChoose::Boot1);
    f.field("Boot11", &weaponChoose::Boot11);
    f.field("Boot2", &weaponChoose::Boot2);
    f.field("Boot22", &weaponChoose::Boot22);
    f.field("Punch1", &weaponChoose::Punch1);
    f.field("Punch11", &weaponChoose::Punch11);
    f.field("Punch22", &weaponChoose::Punch22);
    f.field("Punch2", &weaponChoose::Punch2);
    f.field("IceCream1", &weaponChoose::IceCream1);
    f.field("IceCream2", &weaponChoose::IceCream2);
    f.field("Chaussure1", &weaponChoose::Chaussure1);
    f.field("Chaussure11", &weaponChoose::Chaussure11);
    f.field("Chaussure2", &weaponChoose::Chaussure2);
    f.field("Chaussure22", &weaponChoose::Chaussure22);
    f.field("Knife1", &weaponChoose::Knife1);
    f.field("Knife2", &weaponChoose::Knife2);
    f.field("Guitare1", &weaponChoose::Guitare1);
    f.field("Guitare2", &weaponChoose::Guitare2);
    f.field("Katana1", &weaponChoose::Katana1);
    f.field("Katana2", &weaponChoose::Katana2);
    f.field("Bomb1", &weaponChoose::Bomb1);
    f.field("Bomb2", &weaponChoose::Bomb2);
    f.field("PortalGun1", &weaponChoose::PortalGun1);
    f.field("PortalGun2", &weaponChoose::PortalGun2);
    f.field("Faux1", &weaponChoose::Faux1);
    f.field("Faux2", &weaponChoose::Faux2);
    f.field("Scie1", &weaponChoose::Scie1);
    f.field("Scie11", &weaponChoose::Scie11);
    f.field("Scie2", &weaponChoose::Scie2);
    f.field("Scie22", &weaponChoose::Scie22);
    f.field("Hache1", &weaponChoose::Hache1);
    f.field("Hache2", &weaponChoose::Hache2);
    f.field("Lance1", &weaponChoose::Lance1);
    f.field("Lance2", &weaponChoose::Lance2);
    f.field("Sniper1", &weaponChoose::Sniper1);
    f.field("Sniper2", &weaponChoose::Sniper2);
    f.field("Bouclier1", &weaponChoose::Bouclier1);
    f.field("Bouclier2", &weaponChoose::Bouclier2);
    f.field("Gauntlet1", &weaponChoose::Gauntlet1);
    f.field("Gauntlet2", &weaponChoose::Gauntlet2);
    f.field("Spear11", &weaponChoose::Spear11);
    f.field("Spear1", &weaponChoose::Spear1);
    f.field("Spear22", &weaponChoose::Spear22);
    f.field("Spear2", &weaponChoose::Spear2);
    f.field("Lightsaber1", &weaponChoose::Lightsaber1);
    f.field("Lightsaber11", &weaponChoose::Lightsaber11);
    f.field("Lightsaber2", &weaponChoose::Lightsaber2);
    f.field("Lightsaber22", &weaponChoose::Lightsaber22);
    f.field("Bazouka1", &weaponChoose::Bazouka1);
    f.field("Bazouka2", &weaponChoose::Bazouka2);
    f.field("Pioche11", &weaponChoose::Pioche11);
    f.field("Pioche1", &weaponChoose::Pioche1);
    f.field("Pioche22", &weaponChoose::Pioche22);
    f.field("Pioche2", &weaponChoose::Pioche2);
    f.field("Shuriken1", &weaponChoose::Shuriken1);
    f.field("Shuriken2", &weaponChoose::Shuriken2);
    f.field("IronHand1", &weaponChoose::IronHand1);
    f.field("IronHand2", &weaponChoose::IronHand2);
    f.field("Pinceau11", &weaponChoose::Pinceau11);
    f.field("Pinceau1", &weaponChoose::Pinceau1);
    f.field("Pinceau22", &weaponChoose::Pinceau22);
    f.field("Pinceau2", &weaponChoose::Pinceau2);
    f.field("FlecheBLeu", &weaponChoose::FlecheBLeu);
    f.field("FlecheRouge", &weaponChoose::FlecheRouge);
    f.field("BombBleu", &weaponChoose::BombBleu);
    f.field("BombRouge", &weaponChoose::BombRouge);
    f.field("PiocheBleu", &weaponChoose::PiocheBleu);
    f.field("PiocheRouge", &weaponChoose::PiocheRouge);
    f.field("PortalBleu", &weaponChoose::PortalBleu);
    f.field("PortalRouge", &weaponChoose::PortalRouge);
    f.field("LightSaberBleu", &weaponChoose::LightSaberBleu);
    f.field("LightSaberRouge", &weaponChoose::LightSaberRouge);
    f.field("EncreBleu", &weaponChoose::EncreBleu);
    f.field("EncreRouge", &weaponChoose::EncreRouge);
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

// A weapon index the table does not know would leave that fighter unarmed for the round; it
// is reported and drawn like a random choice instead.
int checkedIndex(int index, const char* field) {
    if (index >= 0 && index <= WeaponIndex::kCount) return index;
    engine::Log::error(std::string("weaponChoose: GameManager.") + field + " = " +
                       std::to_string(index) + " is not a weapon index (0..30); drawing one");
    return WeaponIndex::kRandom;
}

void show(const weaponChoose& w, const std::vector<W::Obj W::*>& objects) {
    for (auto member : objects) {
        if (engine::GameObject* g = (w.*member).get()) g->setActive(true);
    }
}

}  // namespace

void weaponChoose::awake() {
    engine::Runtime& rt = runtime();
    Choices c;
    SkinChoose = nullptr;
    if (engine::GameObject* g = MatchContext::of(rt).settingsObject())
        SkinChoose = g->getComponent<GameManager>();
    if (GameManager* gm = SkinChoose.get()) {
        c = {gm->weaponB, gm->weaponR, gm->AccesorieB, gm->AccesorieR, gm->RandomSameWeapon};
    } else {
        engine::Log::error(
            "weaponChoose: no \"GameManager\" object; both fighters armed at random");
    }
    c.weaponB = checkedIndex(c.weaponB, "weaponB");
    c.weaponR = checkedIndex(c.weaponR, "weaponR");

    Choose1 = kNoDraw;
    Choose2 = kNoDraw;
    if (c.weaponB == WeaponIndex::kRandom) Choose1 = rt.random().intInclusive(0, 29);
    if (c.weaponR == WeaponIndex::kRandom) {
        Choose2 = rt.random().intInclusive(0, 29);
        if (c.weaponB == WeaponIndex::kRandom && c.RandomSameWeapon) Choose2 = Choose1;
    }

    // Accessories are inactive until chosen; an accessory index is a plain number, 0 included.
    for (SkinBleu* s : rt.findObjectsOfType<SkinBleu>(true)) {
        if (s->num == c.AccesorieB) s->gameObject().setActive(true);
    }
    for (SkinRouge* s : rt.findObjectsOfType<SkinRouge>(true)) {
        if (s->num == c.AccesorieR) s->gameObject().setActive(true);
    }

    blueWeapon_ = redWeapon_ = 0;
    for (const Row& row : rows()) {
        if (c.weaponB == row.index || Choose1 == row.index - 1) {
            show(*this, row.blue);
            blueWeapon_ = row.index;
        }
    }
    for (const Row& row : rows()) {
        if (c.weaponR == row.index || Choose2 == row.index - 1) {
            show(*this, row.red);
            redWeapon_ = row.index;
        }
    }

    for (Effacable* e : rt.findObjectsOfType<Effacable>(true)) {
        if (!e->gameObject().activeInHierarchy()) rt.destroy(&e->gameObject());
    }

    for (const PoolRow& p : pools()) {
        if (blueWeapon_ != p.index) {
            for (const Obj& o : this->*p.blue) rt.destroy(o.get());
        }
        if (redWeapon_ != p.index) {
            for (const Obj& o : this->*p.red) rt.destroy(o.get());
        }
    }
}

}  // namespace game
