#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class AudioSource;
class Camera;
class Canvas;
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

// The duel's match settings object: every choice of the duel menu, carried into the fight
// scene (found there by the object name "GameManager"), the round and victory counters, the
// two scene-change countdowns, the canvas bound to each scene's camera and the first-start
// consent prompt. The first copy lives for the whole process; a copy that a later "Menu"
// load brings removes itself at once. None of the choices is stored: every start of the
// application begins from the defaults.
class GameManager : public engine::Behaviour {
public:
    // Match mode and options.
    bool OnePlayer = false;
    bool Survival = false;
    bool TwoPlayerSurvival = false;
    bool LeftUser = false;
    bool HealthBar = false;
    bool RandomSameWeapon = false;
    int map = 21;  // 0..31; 21 draws a random arena
    int AiLevel = 1;
    std::string player2Te = "电脑Lv1";

    // The fighters' looks and weapons.
    int player1Skin = 0;
    int player2Skin = 0;
    engine::Color skinColor{1, 1, 1, 1};
    engine::Color skinColor2{1, 1, 1, 1};
    int AccesorieB = 0;
    int AccesorieR = 0;
    bool Outline1 = false;
    bool Outline2 = false;
    int weaponB = 0;  // 0 random, 1..30
    int weaponR = 0;
    int SkinNumber = 1;  // bit k set: prize k owned
    float ScoreSurvival = 0;

    // Match counters.
    int nombreParty = 0;
    int GaucheVictory = 0;
    int DroiteVictory = 0;

    // Scene changes and screen state.
    int TransitionTimerHome = 0;
    int TransitionTimerFight = 0;
    bool CharCustomize = false;
    bool ResetMenuScreen = true;
    bool isMouse = false;
    bool IsEuropean = false;
    engine::Ref<engine::Camera> CameNewScene;

    // Set with the scene, or found at run time.
    engine::Ref<engine::Canvas> screen;
    engine::Ref<engine::GameObject> home;
    engine::Ref<engine::GameObject> SoundStop;
    float Volume = 1;
    float VolumeMax = 1;
    engine::Ref<engine::AudioSource> source;
    engine::Asset<engine::AudioClip> clickSound;
    engine::Asset<engine::AudioClip> wrongSound;
    engine::Asset<engine::AudioClip> successSound;
    engine::Asset<engine::AudioClip> ButtonPress1;
    engine::Ref<engine::TextMesh> WeaponBlueText;
    engine::Ref<engine::TextMesh> WeaponRedText;
    engine::Ref<engine::GameObject> Skin1;
    engine::Ref<engine::GameObject> Skin2;
    engine::Ref<engine::GameObject> PrivacyButton;
    engine::Ref<engine::GameObject> SkinWinAffiche;

    // The registered copy; null before the first "Menu" and after DestroySelfThis.
    static engine::Ref<GameManager> instance;

    static void describe(engine::Fields<GameManager>& f);

    void awake() override;
    void fixedUpdate() override;
    void update() override;

    // Button dispatch for a press at a screen point (pixels, origin bottom-left).
    void checkTouch(engine::Vec2 screenPosition);
    // The rows of the button table for a press that landed on `hit`.
    void touchObject(engine::GameObject& hit);

    // Title page modes, also bound to the title buttons.
    void Player1_OnClicked();
    void Player2_OnClicked();
    void Fight_OnClicked();
    // Menu buttons.
    void Go_OnClicked();
    void Home_OnClicked();
    void Sound_OnClicked();
    void AddPlayer_OnClicked();
    // Consent prompt.
    void AffichageGdp();
    void AcceptGDPR();
    void RefuseGDPR();
    void PrivacyButton_OnClicked();
    void ActivatePrivacyButton();
    // Prize draw at round ends.
    void AddSkinRandom();
    void desactivateSkin();
    // Ends the registered copy, so the next "Menu" starts from the defaults.
    void DestroySelfThis();

    // Redraws the customisation page from the fields (run by the fixed step on request).
    void redrawCustomisation();
    bool isRegistered() const;
    bool countdownsIdle() const { return TransitionTimerHome < 1 && TransitionTimerFight < 1; }

    // Plays a menu sound on `source` (taken from "Main Camera" when unset).
    void click(const engine::Asset<engine::AudioClip>& clip, float volume);
    // An interstitial at "intervalswitchbtn", one time in about five.
    void adDraw();

private:
    void bindCamera();
    void modeCommon();
    // The customisation panels of the chosen mode, for a menu loaded straight onto that page.
    void restoreCustomisationPage();
    bool lockTestPasses() const;
    engine::AudioSource* menuSource();

    bool removed_ = false;  // a later copy, on its way out
    size_t seenLoads_ = 0;  // scene loads already looked at by the fixed step
};

}  // namespace game
