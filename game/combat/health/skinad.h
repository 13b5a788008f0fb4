#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Sprite.h"
#include "game/DuelLayers.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class Equilibre;
class GameManager;
class Jambe;
class Pied;
class PlayerDirection;
class barre;

// On every body part of a fighter or survival enemy: the part's colour, the reeling of the
// torso when a weapon strikes, a short untouchable spell after repeated body contacts, and the
// knock-out and reuse of survival enemies (`AiPart`).
class skinad : public engine::Behaviour {
public:
    engine::Ref<GameManager> SkinChoose;
    bool Player1 = false;  // a part of the Red fighter
    int layer = 0;
    int invincib = 0;
    engine::Ref<Equilibre> equil;
    engine::Ref<engine::GameObject> Corps1;
    engine::Ref<engine::GameObject> Corps2;
    engine::Ref<PlayerDirection> FollowPlayer1;
    bool AiPart = false;
    engine::Ref<engine::GameObject> AIParent;
    engine::Ref<Equilibre> corpsCode1;
    engine::Ref<Equilibre> corpsCode2;
    engine::Ref<Pied> PiedCode1;
    engine::Ref<Pied> PiedCode2;
    engine::Ref<Jambe> JambeCode1;
    engine::Ref<Jambe> JambeCode2;
    int Desactive = -5;
    engine::Ref<engine::GameObject> AIAllBody;
    engine::Ref<engine::GameObject> BoutAi;
    float hauteur = 0;
    engine::Ref<barre> JoueurVIe;
    engine::Ref<barre> JoueurVIe2;
    float ImpactPower = 10;
    engine::Ref<engine::AudioSource> source;
    engine::Asset<engine::AudioClip> CoupStickman1;
    engine::Asset<engine::AudioClip> CoupStickman2;
    engine::Asset<engine::AudioClip> CoupStickman3;
    engine::Ref<GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;
    int randomFrappe = 0;
    int BonusScore = 0;
    engine::Asset<engine::Sprite> MeshSprite;

    static constexpr int kLayerBlue = DuelLayers::BlueBody;
    static constexpr int kLayerRed = DuelLayers::RedBody;
    static constexpr int kLayerUntouchable = DuelLayers::Untouchable;

    static void describe(engine::Fields<skinad>& f);
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& c) override;

    // Swaps in MeshSprite (run a moment after creation).
    void ApplyMeshSprite();

private:
    bool twoPlayerSurvival() const;
    bool following() const;
    void knockOut();
    void strikeBack(const engine::Collision2D& c);
    void playHit();
};

}  // namespace game
