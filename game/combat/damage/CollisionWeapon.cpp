#include "game/combat/damage/CollisionWeapon.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/DuelLayers.h"
#include "game/combat/CombatNames.h"
#include "game/combat/damage/ContactTags.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/settings/GameManager.h"

namespace game {

namespace {

// Used when a weapon's file names no clip of its own.
constexpr const char* kDefaultClash[3] = {"clang", "hit_clang_low", "hit_clang_high"};
constexpr const char* kDefaultBody[3] = {"hit", "hit_heavy", "hit_slap"};

void defaultClip(engine::Runtime& rt, engine::Asset<engine::AudioClip>& clip, const char* name) {
    if (clip) return;
    clip.name = name;
    clip.ptr = rt.assets().load<engine::AudioClip>(name);
}

engine::GameObject* rootOf(engine::GameObject& g) {
    engine::GameObject* r = &g;
    while (r->parentObject()) r = r->parentObject();
    return r;
}

}  // namespace

void CollisionWeapon::describe(engine::Fields<CollisionWeapon>& f) {
    f.field("AttackOnlyEnnemy", &CollisionWeapon::AttackOnlyEnnemy)
        .field("BlueObject", &CollisionWeapon::BlueObject)
        .field("RedObject", &CollisionWeapon::RedObject)
        .field("collision", &CollisionWeapon::collision)
        .field("rbAutreCollider", &CollisionWeapon::rbAutreCollider)
        .field("Membre", &CollisionWeapon::Membre)
        .field("chocpowerWeapon", &CollisionWeapon::chocpowerWeapon)
        .field("chocpowerTete", &CollisionWeapon::chocpowerTete)
        .field("chocpowerMember", &CollisionWeapon::chocpowerMember)
        .field("chocpowerSmallMember", &CollisionWeapon::chocpowerSmallMember)
        .field("TimeReCollision", &CollisionWeapon::TimeReCollision)
        .field("DirPlayer", &CollisionWeapon::DirPlayer)
        .field("PlayerBout", &CollisionWeapon::PlayerBout)
        .field("CorpsDeAutreStick", &CollisionWeapon::CorpsDeAutreStick)
        .field("attenuation", &CollisionWeapon::attenuation)
        .field("AutreJoueur", &CollisionWeapon::AutreJoueur)
        .field("DAMAGE", &CollisionWeapon::DAMAGE)
        .field("TimeCollision", &CollisionWeapon::TimeCollision)
        .field("source", &CollisionWeapon::source)
        .field("CoupArme", &CollisionWeapon::CoupArme)
        .field("CoupArme2", &CollisionWeapon::CoupArme2)
        .field("CoupArme3", &CollisionWeapon::CoupArme3)
        .field("CoupStickman1", &CollisionWeapon::CoupStickman1)
        .field("CoupStickman2", &CollisionWeapon::CoupStickman2)
        .field("CoupStickman3", &CollisionWeapon::CoupStickman3)
        .field("gManag", &CollisionWeapon::gManag)
        .field("Manager", &CollisionWeapon::Manager)
        .field("Camera", &CollisionWeapon::Camera);
}

CollisionWeapon::Target CollisionWeapon::targetOf(std::string_view tag) {
    if (tag == CombatNames::kTagWeapon) return Target::Weapon;
    if (tag == CombatNames::kTagWeakPoint) return Target::WeakPoint;
    if (tag == CombatNames::kTagLimb) return Target::Limb;
    if (tag == CombatNames::kTagHead) return Target::Head;
    return Target::Other;
}

float CollisionWeapon::nextStrength(Target t, float a) {
    switch (t) {
        case Target::Weapon:
            return std::min(a + 30, 80.0f);
        case Target::WeakPoint:
            return (a + 125) / 3;
        case Target::Limb:
            return std::min((a + 30) / 3, 40.0f);
        case Target::Head:
            return (a + 150) / 3;
        case Target::Other:
            break;
    }
    return a;
}

float CollisionWeapon::damageFor(Target t) const {
    switch (t) {
        case Target::WeakPoint:
            return -(DAMAGE / -1.5f);
        case Target::Limb:
            return -(DAMAGE * -0.5f);
        case Target::Head:
            return -(DAMAGE / -1.2f);
        default:
            return 0;
    }
}

void CollisionWeapon::bind() {
    Membre = gameObject().getComponent<engine::Rigidbody2D>();
    engine::Runtime& rt = runtime();
    MatchContext& match = MatchContext::of(rt);
    if (!source) source = match.sourceOn(MatchNames::kMainCamera);
    if (engine::GameObject* gm = match.settingsObject()) {
        Manager = gm;
        gManag = gm->getComponent<GameManager>();
    }
    // The bar whose emptying is a Blue victory (playerOne) is the Red fighter's.
    if (!AutreJoueur && (BlueObject || RedObject)) AutreJoueur = match.bar(BlueObject);
    if (!CorpsDeAutreStick && (BlueObject || RedObject)) {
        if (engine::GameObject* torso =
                match.object(BlueObject ? CombatNames::kRedTorso : CombatNames::kBlueTorso)) {
            CorpsDeAutreStick = torso->getComponent<engine::Rigidbody2D>();
        }
    }
    // A part held by a fighter: its controller is somewhere in the same fighter.
    if ((!PlayerBout || !DirPlayer) && gameObject().parentObject()) {
        auto found = rootOf(gameObject())->getComponentsInChildren<PlayerDirection>(true);
        if (!found.empty()) {
            if (!PlayerBout) PlayerBout = &found.front()->gameObject();
            if (!DirPlayer) DirPlayer = found.front();
        }
    }
    defaultClip(rt, CoupArme, kDefaultClash[0]);
    defaultClip(rt, CoupArme2, kDefaultClash[1]);
    defaultClip(rt, CoupArme3, kDefaultClash[2]);
    defaultClip(rt, CoupStickman1, kDefaultBody[0]);
    defaultClip(rt, CoupStickman2, kDefaultBody[1]);
    defaultClip(rt, CoupStickman3, kDefaultBody[2]);
}

void CollisionWeapon::awake() {
    bind();
}

void CollisionWeapon::onEnable() {
    bind();
    TimeReCollision = -1;
    TimeCollision = -1;
}

void CollisionWeapon::fixedUpdate() {
    if (source && gManag) source->setVolume(gManag->Volume);
    TimeReCollision -= 1;
    TimeCollision -= 1;
}

bool CollisionWeapon::countsAgainst(const engine::GameObject& other) const {
    if (!AttackOnlyEnnemy) return true;
    const int layer = other.layer();
    return (BlueObject && layer == DuelLayers::RedBody) ||
           (RedObject && layer == DuelLayers::BlueBody);
}

void CollisionWeapon::onCollisionEnter(const engine::Collision2D& c) {
    engine::GameObject* other = contactObject(c);
    if (!other || !countsAgainst(*other)) return;
    const float v = Membre ? Membre->velocity().length() : 0.0f;

    Target t = Target::Other;
    for (Target candidate : {Target::Weapon, Target::WeakPoint, Target::Limb, Target::Head}) {
        static constexpr const char* kTags[] = {"", CombatNames::kTagWeapon,
                                                CombatNames::kTagWeakPoint, CombatNames::kTagLimb,
                                                CombatNames::kTagHead};
        if (contactTagged(c, kTags[static_cast<int>(candidate)])) {
            t = candidate;
            break;
        }
    }

    if (TimeCollision < 0 && AutreJoueur && !AutreJoueur->roundDecided()) {
        AutreJoueur->Hp -= damageFor(t);
    }
    if (TimeReCollision >= 0) return;

    knockBack(c, t, v);
    TimeReCollision = 10;
    TimeCollision = 5;
}

void CollisionWeapon::knockBack(const engine::Collision2D& c, Target t, float speed) {
    if (t == Target::Other) return;
    const engine::Vec3 me3 = transform().position();
    const engine::Vec2 me{me3.x, me3.y};
    engine::Rigidbody2D* body = c.rigidbody;
    if (body) rbAutreCollider = body;
    const bool twoPlayerSurvival = gManag && gManag->TwoPlayerSurvival;

    float a = std::min(10 * speed, 200.0f);
    for (int i = 0; i < c.contactCount; ++i) {
        const engine::Vec2 p = c.getContact(i).point;
        const engine::Vec2 offset = p - me;
        switch (t) {
            case Target::Weapon: {
                if (PlayerBout) {
                    if (auto* pd = PlayerBout->getComponent<PlayerDirection>()) {
                        pd->stunBras = ((a + 30) - 30) * 0.5f;
                    }
                }
                a = nextStrength(t, a);
                if (a > 15) restartSpark(p);
                if (body) body->addForce(offset.normalized() * (a * chocpowerWeapon));
                playOneOf(CoupArme, CoupArme2, CoupArme3);
                break;
            }
            case Target::WeakPoint:
                playOneOf(CoupStickman1, CoupStickman2, CoupStickman3);
                a = nextStrength(t, a);
                if (a > 5) restartSpark(p);
                if (body) body->addForce(offset * (a * chocpowerSmallMember));
                break;
            case Target::Limb:
                playOneOf(CoupStickman1, CoupStickman2, CoupStickman3);
                a = nextStrength(t, a);
                if (a > 5) restartSpark(p);
                if (body) body->addForce(offset * (a * chocpowerMember));
                if (!twoPlayerSurvival && CorpsDeAutreStick) {
                    CorpsDeAutreStick->addForce(offset * (a * chocpowerMember * 1.5f));
                }
                break;
            case Target::Head:
                playOneOf(CoupStickman1, CoupStickman2, CoupStickman3);
                a = nextStrength(t, a);
                if (a > 5) restartSpark(p);
                if (body) body->addForce(offset * (a * chocpowerTete));
                break;
            case Target::Other:
                break;
        }
    }
}

void CollisionWeapon::restartSpark(engine::Vec2 at) {
    if (!collision) {
        // One spark per weapon part, made at its first hit; it outlives nothing but the scene.
        collision = runtime().instantiate("fx_spark");
        if (!collision) return;
        collision->setActive(false);
    } else if (collision->activeSelf()) {
        return;
    }
    collision->setActive(false);
    collision->transform().setPosition({at.x, at.y, collision->transform().position().z});
    collision->setActive(true);
}

void CollisionWeapon::playOneOf(const engine::Asset<engine::AudioClip>& a,
                                const engine::Asset<engine::AudioClip>& b,
                                const engine::Asset<engine::AudioClip>& c) {
    const int pick = runtime().random().intInclusive(0, 2);
    const engine::Asset<engine::AudioClip>& clip = pick == 0 ? a : pick == 1 ? b : c;
    if (source && clip) source->playOneShot(clip);
}

}  // namespace game
