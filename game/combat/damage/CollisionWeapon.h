#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

#include <string_view>

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class GameManager;
class PlayerDirection;
class barre;

// Damage and knock-back of a weapon part or projectile: on every blade, head, glove and shot.
// On first contact it takes health off the other fighter's bar by the touched part's tag (when
// its damage cooldown has run out) and, when its knock-back cooldown has run out too, throws
// the touched body away with a strength that grows with this part's speed, restarting the hit
// spark and playing a clash or body sound. References the scene leaves empty are found by the
// fight scene's names (the other side's bar, the other torso, the wielder's controller).
class CollisionWeapon : public engine::Behaviour {
public:
    bool AttackOnlyEnnemy = false;
    bool BlueObject = false;
    bool RedObject = false;
    engine::Ref<engine::GameObject> collision;         // hit spark, restarted at the contact
    engine::Ref<engine::Rigidbody2D> rbAutreCollider;  // last body pushed
    engine::Ref<engine::Rigidbody2D> Membre;           // this part's own body
    float chocpowerWeapon = 0;
    float chocpowerTete = 0;
    float chocpowerMember = 0;
    float chocpowerSmallMember = 0;
    float TimeReCollision = 30;                          // knock-back cooldown, in steps
    engine::Ref<PlayerDirection> DirPlayer;              // the wielder's controller
    engine::Ref<engine::GameObject> PlayerBout;          // stunned by weapon clashes
    engine::Ref<engine::Rigidbody2D> CorpsDeAutreStick;  // the other fighter's torso
    float attenuation = 0;
    engine::Ref<barre> AutreJoueur;  // the other fighter's health bar
    float DAMAGE = 0;
    int TimeCollision = 0;  // damage cooldown, in steps
    engine::Ref<engine::AudioSource> source;
    engine::Asset<engine::AudioClip> CoupArme;
    engine::Asset<engine::AudioClip> CoupArme2;
    engine::Asset<engine::AudioClip> CoupArme3;
    engine::Asset<engine::AudioClip> CoupStickman1;
    engine::Asset<engine::AudioClip> CoupStickman2;
    engine::Asset<engine::AudioClip> CoupStickman3;
    engine::Ref<GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;

    // What a touched part is, read from its tag; Other takes damage and knock-back from nobody.
    enum class Target { Other, Weapon, WeakPoint, Limb, Head };
    static Target targetOf(std::string_view tag);
    // The knock-back strength for the next contact point, from the strength after the previous
    // one (the first point starts from min(10 * speed, 200)).
    static float nextStrength(Target t, float a);
    // Health a hit on `t` takes off the bar (positive: the amount removed).
    float damageFor(Target t) const;

    static void describe(engine::Fields<CollisionWeapon>& f);
    void awake() override;
    // A part is ready to hit whenever it is enabled: pooled shots start with both cooldowns open.
    void onEnable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& c) override;

private:
    void bind();
    bool countsAgainst(const engine::GameObject& other) const;
    void knockBack(const engine::Collision2D& c, Target t, float speed);
    void restartSpark(engine::Vec2 at);
    void playOneOf(const engine::Asset<engine::AudioClip>& a,
                   const engine::Asset<engine::AudioClip>& b,
                   const engine::Asset<engine::AudioClip>& c);
};

}  // namespace game
