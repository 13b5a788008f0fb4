/*
 * Turns a switch-off into a blast: onEnable arms the bomb, collisions push its fuse forward, and
 * onDisable spends the armed flag and fires the explosion. The explosion is a separate object that
 * is moved and restarted, not created.
 */
#include "game/weapons/projectile/BombExplosion.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/DuelLayers.h"
#include "game/combat/CombatNames.h"
#include "game/combat/fighter/DestroyInTime.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"

namespace game {

void BombExplosion::describe(engine::Fields<BombExplosion>& f) {
    f.field("Explosion", &BombExplosion::Explosion)
        .field("fuse", &BombExplosion::fuse)
        .field("source", &BombExplosion::source)
        .field("PowerAbilityEXPLOSE", &BombExplosion::PowerAbilityEXPLOSE);
}

void BombExplosion::awake() {
    if (!fuse) fuse = gameObject().getComponent<DestroyInTime>();
    if (!source) source = MatchContext::of(runtime()).sourceOn(MatchNames::kSoundEffect);
}

void BombExplosion::onEnable() {
    lit_ = true;
}

void BombExplosion::onCollisionEnter(const engine::Collision2D& c) {
    if (!fuse || !c.gameObject) return;
    const engine::GameObject& other = *c.gameObject;
    // Both layer and tag must match to be ignored; a Ground object with another tag still shortens
    // the fuse.
    if (other.layer() == DuelLayers::Ground && other.compareTag(CombatNames::kTagGround)) return;
    // Hits compound: a time of 10 becomes 30, and a second hit straight after makes it 90.
    fuse->time *= kShortFuse;
}

void BombExplosion::onDisable() {
    if (!lit_) return;
    lit_ = false;
    // A bomb taken away with its scene or its weapon does not go off.
    if (gameObject().isDestroyed() || !Explosion || Explosion->isDestroyed()) return;
    if (source && PowerAbilityEXPLOSE) source->playOneShot(PowerAbilityEXPLOSE);
    Explosion->transform().setPosition(gameObject().transform().position());
    // Off and on again, so an explosion still showing from an earlier blast starts afresh.
    Explosion->setActive(false);
    Explosion->setActive(true);
}

}  // namespace game
