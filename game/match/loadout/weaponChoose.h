#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

class GameManager;

// Arms the two fighters for the round. Each fighter of the fight scene carries all thirty
// weapons inactive; at creation this reads the menu's choices from "GameManager", draws a
// weapon for a side left on random (index 0), shows the chosen weapon objects and accessory
// of each fighter and destroys everything the round does not use: the other weapon objects
// (marked Effacable) and the projectile pools of weapons nobody carries.
//
// Field names follow the weapon catalogue (data/weapons.json) shared with the menu: one field
// per weapon object of each side (a weapon has one or two objects, the second being a companion
// part such as a second glove or a handle) and one list per pooled weapon and side. Which
// objects make up which weapon, in which order they are shown and which pools a weapon keeps
// come from the catalogue's rows.
class weaponChoose : public engine::Behaviour {
public:
    using Obj = engine::Ref<engine::GameObject>;
    using Pool = std::vector<engine::Ref<engine::GameObject>>;

    // A side's Choose value when it was not left on random: matches no row.
    static constexpr int kNoDraw = 31;

    engine::Ref<GameManager> SkinChoose;
    int Choose1 = kNoDraw;  // Blue's draw 0..29, standing for index Choose1 + 1
    int Choose2 = kNoDraw;  // Red's

    // Weapon objects, Blue ones first in each row, in the order they are shown.
    // 1 Sword
    Obj Sword1, Sword2;
    // 2 Hammer
    Obj Marteau11, Marteau1, Marteau22, Marteau2;
    // 3 grappin
    Obj Grappin1, Grappin11, Grappin2, Grappin22;
    // 4 Gun
    Obj Shoot1, Shoot2;
    // 5 Baguette
    Obj Baguette11, Baguette1, Baguette22, Baguette2;
    // 6 Yoyo
    Obj Yoyo1, Yoyo2;
    // 7 Arc
    Obj Arc1, Arc2;
    // 8 Boomerang
    Obj Boot1, Boot11, Boot2, Boot22;
    // 9 Gauntlet
    Obj Punch1, Punch11, Punch22, Punch2;
    // 10 IceCream
    Obj IceCream1, IceCream2;
    // 11 Boot
    Obj Chaussure1, Chaussure11, Chaussure2, Chaussure22;
    // 12 Knife
    Obj Knife1, Knife2;
    // 13 Guitarre
    Obj Guitare1, Guitare2;
    // 14 katana
    Obj Katana1, Katana2;
    // 15 bomb
    Obj Bomb1, Bomb2;
    // 16 PortalGun
    Obj PortalGun1, PortalGun2;
    // 17 Faux
    Obj Faux1, Faux2;
    // 18 SCi
    Obj Scie1, Scie11, Scie2, Scie22;
    // 19 Hache
    Obj Hache1, Hache2;
    // 20 Lance
    Obj Lance1, Lance2;
    // 21 Sniper
    Obj Sniper1, Sniper2;
    // 22 Bouclier
    Obj Bouclier1, Bouclier2;
    // 23 InfinityGauntlet
    Obj Gauntlet1, Gauntlet2;
    // 24 Lancier
    Obj Spear11, Spear1, Spear22, Spear2;
    // 25 lightsab
    Obj Lightsaber1, Lightsaber11, Lightsaber2, Lightsaber22;
    // 26 Bazouka
    Obj Bazouka1, Bazouka2;
    // 27 Pioche
    Obj Pioche11, Pioche1, Pioche22, Pioche2;
    // 28 Shuriken
    Obj Shuriken1, Shuriken2;
    // 29 IronHand
    Obj IronHand1, IronHand2;
    // 30 Pinceau
    Obj Pinceau11, Pinceau1, Pinceau22, Pinceau2;
    Pool FlecheBLeu, FlecheRouge;
    Pool BombBleu, BombRouge;
    Pool PiocheBleu, PiocheRouge;
    Pool PortalBleu, PortalRouge;
    Pool LightSaberBleu, LightSaberRouge;
    Pool EncreBleu, EncreRouge;

    // The weapon object field and the pool field of that name (the names the weapon catalogue
    // gives each side); nullptr when there is none.
    Obj* objectField(const std::string& name);
    Pool* poolField(const std::string& name);

    static void describe(engine::Fields<weaponChoose>& f);
    void awake() override;

    // The weapon index (1..30) each side carries this round; 0 before awake.
    int blueWeapon() const { return blueWeapon_; }
    int redWeapon() const { return redWeapon_; }

private:
    int blueWeapon_ = 0;
    int redWeapon_ = 0;
};

}  // namespace game
