#include "game/weapons/WeaponComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/weapons/melee/Boot.h"
#include "game/weapons/melee/Faux.h"
#include "game/weapons/melee/Guitarre.h"
#include "game/weapons/melee/Hache.h"
#include "game/weapons/melee/IceCream.h"
#include "game/weapons/melee/Knife.h"
#include "game/weapons/melee/Lance.h"
#include "game/weapons/melee/Lancier.h"
#include "game/weapons/melee/Pioche.h"
#include "game/weapons/melee/SCi.h"
#include "game/weapons/melee/katana.h"
#include "game/weapons/projectile/Arc.h"
#include "game/weapons/projectile/Baguette.h"
#include "game/weapons/projectile/Bazouka.h"
#include "game/weapons/projectile/BombExplosion.h"
#include "game/weapons/projectile/Encre.h"
#include "game/weapons/projectile/Gun.h"
#include "game/weapons/projectile/Pinceau.h"
#include "game/weapons/projectile/Shuriken.h"
#include "game/weapons/projectile/Sniper.h"
#include "game/weapons/projectile/arrow.h"
#include "game/weapons/projectile/ball.h"
#include "game/weapons/projectile/bomb.h"
#include "game/weapons/projectile/solidEncre.h"
#include "game/weapons/protocol/Hammer.h"
#include "game/weapons/protocol/Sword.h"
#include "game/weapons/special/Boomerang.h"
#include "game/weapons/special/Bouclier.h"
#include "game/weapons/special/Gauntlet.h"
#include "game/weapons/special/InfinityGauntlet.h"
#include "game/weapons/special/IronHand.h"
#include "game/weapons/special/PortalGun.h"
#include "game/weapons/special/Yoyo.h"
#include "game/weapons/special/grappin.h"
#include "game/weapons/special/lightsab.h"
#include "game/weapons/special/teleport.h"

namespace game {

void registerWeaponComponents() {
    auto& r = engine::ComponentRegistry::instance();
    // melee/
    r.add<IceCream>("IceCream");
    r.add<Boot>("Boot");
    r.add<Knife>("Knife");
    r.add<Guitarre>("Guitarre");
    r.add<katana>("katana");
    r.add<Faux>("Faux");
    r.add<SCi>("SCi");
    r.add<Hache>("Hache");
    r.add<Lance>("Lance");
    r.add<Lancier>("Lancier");
    r.add<Pioche>("Pioche");
    // projectile/
    r.add<Gun>("Gun");
    r.add<Baguette>("Baguette");
    r.add<Arc>("Arc");
    r.add<arrow>("arrow");
    r.add<bomb>("bomb");
    r.add<BombExplosion>("BombExplosion");
    r.add<Sniper>("Sniper");
    r.add<Bazouka>("Bazouka");
    r.add<Shuriken>("Shuriken");
    r.add<Pinceau>("Pinceau");
    r.add<ball>("ball");
    r.add<Encre>("Encre");
    r.add<solidEncre>("solidEncre");
    // protocol/
    r.add<Sword>("Sword");
    r.add<Hammer>("Hammer");
    // special/
    r.add<grappin>("grappin");
    r.add<Yoyo>("Yoyo");
    r.add<Boomerang>("Boomerang");
    r.add<Gauntlet>("Gauntlet");
    r.add<PortalGun>("PortalGun");
    r.add<Bouclier>("Bouclier");
    r.add<InfinityGauntlet>("InfinityGauntlet");
    r.add<lightsab>("lightsab");
    r.add<IronHand>("IronHand");
    r.add<teleport>("teleport");
}

}  // namespace game
