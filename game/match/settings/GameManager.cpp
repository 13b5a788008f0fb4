/*
 * Keeps the match settings and runs the duel menu from one object that outlives scene loads.
 * update turns a press into the object under it, MenuTouch::dispatch matches that object to its
 * actions, and the handlers change flags, panels and two countdowns. fixedUpdate runs the
 * countdowns, loads the menu or fight scene when one ends, and redraws the customisation page when
 * ResetMenuScreen asks for it. The first copy registers itself in awake; a later copy removes
 * itself while that one lives.
 */
#include "game/match/settings/GameManager.h"

#include <array>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "game/match/MatchNames.h"
#include "game/match/menu/CustomisationRedraw.h"
#include "game/match/menu/MenuObjects.h"
#include "game/match/menu/MenuTouch.h"
#include "game/match/menu/SkinBleu.h"
#include "game/match/menu/SkinRouge.h"
#include "game/match/menu/TransisionScene.h"
#include "game/match/menu/skin.h"
#include "game/match/menu/skip.h"
#include "game/match/menu/transitionInScene.h"
#include "game/services/ads/MyAdsManager.h"

namespace game {
namespace {

// A countdown set to 40 falls to 1 on the 39th fixed step and loads its scene there, which leaves
// the fade to black time to finish.
constexpr int kCountdownSteps = 40;
// Bits 0 and 13 to 22: the accessories a good survival score earned before prizes existed.
constexpr int kVeteranSkins = 8380417;
// The comparison is strict, so a best score of exactly 5 earns nothing.
constexpr float kVeteranScore = 5.0f;

// Languages whose speakers get the consent prompt. Serbo-Croatian reaches us under its
// retired code and the codes of its standard forms.
constexpr std::array<std::string_view, 25> kConsentLanguages = {
    "fr", "it", "el", "nl", "da", "fi", "bg", "ca", "et", "de", "hu", "lv", "lt",
    "pl", "pt", "ro", "sk", "sl", "es", "sv", "sh", "hr", "sr", "bs", "cs"};

// Gives def when the runtime has no settings store, so callers need no test of their own.
int settingInt(engine::Runtime& rt, const std::string& key, int def) {
    return rt.settings() ? rt.settings()->getInt(key, def) : def;
}

// Without a settings store the value is dropped, and a later settingInt gives its default.
void storeInt(engine::Runtime& rt, const std::string& key, int value) {
    if (rt.settings()) rt.settings()->setInt(key, value);
}

// Null when no object has that name or the object carries no camera.
engine::Camera* cameraOf(engine::Runtime& rt, std::string_view name) {
    engine::GameObject* g = rt.find(name);
    return g ? g->getComponent<engine::Camera>() : nullptr;
}

MyAdsManager& ads() {
    return MyAdsManager::instance();
}

}  // namespace

// Set in awake and cleared in DestroySelfThis; other copies compare themselves with it.
engine::Ref<GameManager> GameManager::instance;

// AddSkinRandom passes "desactivateSkin" to invoke as text, so that string and the name registered
// here have to stay the same.
void GameManager::describe(engine::Fields<GameManager>& f) {
    f.field("OnePlayer", &GameManager::OnePlayer)
        .field("Survival", &GameManager::Survival)
        .field("TwoPlayerSurvival", &GameManager::TwoPlayerSurvival)
        .field("LeftUser", &GameManager::LeftUser)
        .field("HealthBar", &GameManager::HealthBar)
        .field("RandomSameWeapon", &GameManager::RandomSameWeapon)
        .field("map", &GameManager::map)
        .field("AiLevel", &GameManager::AiLevel)
        .field("player2Te", &GameManager::player2Te)
        .field("player1Skin", &GameManager::player1Skin)
        .field("player2Skin", &GameManager::player2Skin)
        .field("skinColor", &GameManager::skinColor)
        .field("skinColor2", &GameManager::skinColor2)
        .field("AccesorieB", &GameManager::AccesorieB)
        .field("AccesorieR", &GameManager::AccesorieR)
        .field("Outline1", &GameManager::Outline1)
        .field("Outline2", &GameManager::Outline2)
        .field("weaponB", &GameManager::weaponB)
        .field("weaponR", &GameManager::weaponR)
        .field("SkinNumber", &GameManager::SkinNumber)
        .field("ScoreSurvival", &GameManager::ScoreSurvival)
        .field("nombreParty", &GameManager::nombreParty)
        .field("GaucheVictory", &GameManager::GaucheVictory)
        .field("DroiteVictory", &GameManager::DroiteVictory)
        .field("TransitionTimerHome", &GameManager::TransitionTimerHome)
        .field("TransitionTimerFight", &GameManager::TransitionTimerFight)
        .field("CharCustomize", &GameManager::CharCustomize)
        .field("ResetMenuScreen", &GameManager::ResetMenuScreen)
        .field("isMouse", &GameManager::isMouse)
        .field("IsEuropean", &GameManager::IsEuropean)
        .field("CameNewScene", &GameManager::CameNewScene)
        .field("screen", &GameManager::screen)
        .field("home", &GameManager::home)
        .field("SoundStop", &GameManager::SoundStop)
        .field("Volume", &GameManager::Volume)
        .field("VolumeMax", &GameManager::VolumeMax)
        .field("source", &GameManager::source)
        .field("clickSound", &GameManager::clickSound)
        .field("wrongSound", &GameManager::wrongSound)
        .field("successSound", &GameManager::successSound)
        .field("ButtonPress1", &GameManager::ButtonPress1)
        .field("WeaponBlueText", &GameManager::WeaponBlueText)
        .field("WeaponRedText", &GameManager::WeaponRedText)
        .field("Skin1", &GameManager::Skin1)
        .field("Skin2", &GameManager::Skin2)
        .field("PrivacyButton", &GameManager::PrivacyButton)
        .field("SkinWinAffiche", &GameManager::SkinWinAffiche)
        .readOnly("registered", &GameManager::isRegistered)
        .method("Player1_OnClicked", &GameManager::Player1_OnClicked)
        .method("Player2_OnClicked", &GameManager::Player2_OnClicked)
        .method("Fight_OnClicked", &GameManager::Fight_OnClicked)
        .method("AddSkinRandom", &GameManager::AddSkinRandom)
        .method("desactivateSkin", &GameManager::desactivateSkin)
        .method("DestroySelfThis", &GameManager::DestroySelfThis);
}

bool GameManager::isRegistered() const {
    return instance.get() == this;
}

// ---- creation --------------------------------------------------------------------------

void GameManager::awake() {
    engine::Runtime& rt = runtime();
    // Every copy, the one about to remove itself included, runs these steps: a second "Menu"
    // freezes and asks for the banner like the first.
    rt.clock().sleepBlocking(1500);
    ads().ShowAd(MyAdsTypes::BANNER, "bannergame");
    SkinNumber = settingInt(rt, "skin", 1);
    // The value 1 means that bit 0 alone is owned, which is also the default for an empty store,
    // so the best score may still widen the set.
    if (SkinNumber == 1) {
        ScoreSurvival = rt.settings() ? rt.settings()->getFloat("HighScore", 0) : 0;
        // This wider set is held in memory only; the next prize stores it together with the new
        // bit.
        if (ScoreSurvival > kVeteranScore) SkinNumber = kVeteranSkins;
    }
    bindCamera();
    if (home) home->setActive(false);

    // An instance that is already destroyed does not count, and this copy then takes its place.
    if (GameManager* first = instance.get(); first && first != this && !first->isDestroyed()) {
        // Off the stage at once, not only at the end of the frame: the scene's other objects
        // look "GameManager" up by name while they wake, and must find the registered copy.
        removed_ = true;
        gameObject().setActive(false);
        rt.destroy(&gameObject());
        return;
    }
    instance = this;
    rt.dontDestroyOnLoad(&gameObject());
    // A duplicate has returned by now, so coming back to the menu does not open the consent panel
    // again by this route.
    AffichageGdp();
}

// The camera is looked up by name because a scene load replaces it while this object and its
// canvas live on. When none is found, both the field and the canvas camera become null.
void GameManager::bindCamera() {
    CameNewScene = cameraOf(runtime(), MatchNames::kMainCamera);
    if (screen) screen->worldCamera = CameNewScene;
}

// ---- every fixed step ------------------------------------------------------------------

void GameManager::fixedUpdate() {
    // The object may still be stepped between the destroy call and its actual end, and must not
    // touch timers or scenes in that time.
    if (removed_) return;
    engine::Runtime& rt = runtime();
    // Counting goes on from 1 down to 0 but the load happens at exactly 1, so it is requested once
    // and the timer then rests at 0.
    if (TransitionTimerHome >= 1) {
        --TransitionTimerHome;
        if (TransitionTimerHome == 1) rt.loadScene(MatchNames::kSceneMenu);
    }
    if (TransitionTimerFight >= 1) {
        --TransitionTimerFight;
        if (TransitionTimerFight == 1) {
            rt.loadScene(MatchNames::kSceneDuel);
            // The tally belongs to one visit to the fight. It is cleared when the menu starts that
            // visit, while the reload between rounds goes through endgame and keeps it.
            nombreParty = GaucheVictory = DroiteVictory = 0;
        }
    }
    // The number of loads also reveals a reload of the same scene, which comparing scene names
    // would miss.
    const bool newScene = rt.sceneLoads().size() != seenLoads_;
    seenLoads_ = rt.sceneLoads().size();
    // The prize notice sits on this object's own canvas, which outlives every scene: it lasts
    // until the scene it was won in is replaced.
    if (newScene) MenuObjects::setSpriteShown(SkinWinAffiche.get(), false);
    const std::string& scene = rt.activeSceneName();
    // In the fight scenes the camera is looked up only while the reference is empty; in the menu
    // it is looked up on every step.
    if (scene == MatchNames::kSceneGame || scene == MatchNames::kSceneDuel) {
        if (!CameNewScene) bindCamera();
    } else if (scene == MatchNames::kSceneMenu) {
        bindCamera();
    }
    if (scene != MatchNames::kSceneMenu) return;
    // "Weaponize" reloads the menu with the customisation page still chosen; the scene itself
    // always opens on its title page.
    if (newScene && CharCustomize) restoreCustomisationPage();
    if (!CharCustomize) {
        // Raised again on the title page, so that the next entry to customisation starts with a
        // redraw.
        ResetMenuScreen = true;
        // "Eu" becomes 1 once either consent answer is stored. The timer test is needed because
        // Go_OnClicked clears CharCustomize at once, and the button must not appear while the menu
        // fades out.
        if (settingInt(rt, "Eu", 0) == 1 && TransitionTimerFight <= 0) ActivatePrivacyButton();
    } else if (ResetMenuScreen) {
        // Several requests since the last step are met by one redraw. Clearing the flag first
        // keeps a request raised during the redraw for the next step.
        ResetMenuScreen = false;
        redrawCustomisation();
    }
}

// ---- input -----------------------------------------------------------------------------

void GameManager::update() {
    if (removed_) return;
    engine::Runtime& rt = runtime();
    engine::Input& in = rt.input();
    // On Android each touch that began is tested, so two fingers can press two buttons in one
    // frame. Elsewhere isMouse stays set until the button is seen released, which makes a held
    // button count as one press.
    if (rt.isAndroid()) {
        for (engine::Vec2 p : in.touchesBegan()) checkTouch(p);
    } else if (in.getMouseButton(0)) {
        if (!isMouse) {
            isMouse = true;
            checkTouch(in.mousePosition());
        }
    } else {
        isMouse = false;
    }
    if (in.getKeyDown("escape")) {
        ads().ShowAd(MyAdsTypes::INTERSTITIAL, "intervalexit");
        ads().onExit();
    }
}

// A missing source or clip makes the press silent without stopping the handler that called this.
void GameManager::click(const engine::Asset<engine::AudioClip>& clip, float volume) {
    if (engine::AudioSource* s = menuSource(); s && clip) s->playOneShot(clip, volume);
}

engine::AudioSource* GameManager::menuSource() {
    // The source is looked up only while the field is empty. AddSkinRandom uses the same field and
    // points it at the sound effect object.
    if (!source) source = MenuObjects::sourceOn(runtime(), MatchNames::kMainCamera);
    return source.get();
}

void GameManager::adDraw() {
    engine::Random fresh = runtime().random().fresh();
    // Both bounds are included, so 0 to 20 are 21 values of 100 and about one call in five
    // requests the ad.
    if (fresh.intInclusive(0, 99) <= 20)
        ads().ShowAd(MyAdsTypes::INTERSTITIAL, "intervalswitchbtn");
}

// ---- the three modes -------------------------------------------------------------------

void GameManager::modeCommon() {
    engine::Runtime& rt = runtime();
    click(ButtonPress1, 0.4f);
    if (PrivacyButton) PrivacyButton->setActive(false);
    if (home) home->setActive(true);
    // CharCustomize sends fixedUpdate into its customisation branch, and ResetMenuScreen makes
    // that branch redraw once.
    ResetMenuScreen = true;
    CharCustomize = true;
    // Show is used instead of a bare activation, because start would otherwise turn a plain flash
    // downwards the first time.
    for (transitionInScene* t : rt.findObjectsOfType<transitionInScene>(true)) t->Show();
}

// The redraw requested by modeCommon waits for fixedUpdate, so the flags and the name set after
// that call are in place when it runs. The other two modes rely on the same order.
void GameManager::Player1_OnClicked() {
    engine::Runtime& rt = runtime();
    ads().ShowAd(MyAdsTypes::INTERSTITIAL, "intervalsinglemode");
    modeCommon();
    // One value of the seven from 0 to 6 requests the video.
    if (rt.random().intInclusive(0, 6) == 1) ads().ShowAd(MyAdsTypes::VIDEO, "video");
    OnePlayer = true;
    Survival = false;
    // With AiLevel 3 the name becomes 电脑Lv3.
    player2Te = "电脑Lv" + std::to_string(AiLevel);
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerRightPanel, true);
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerLeftPanel, true);
    MenuObjects::setPanelActive(rt, MatchNames::kCentreGo, true);
    // The right activation panel belongs to survival, where Fight_OnClicked shows it, so it is
    // hidden here with the title page.
    for (const char* p :
         {MatchNames::kTitle, MatchNames::kModeButtons, MatchNames::kPlayerRightImage,
          MatchNames::kPlayerLeftImage, MatchNames::kPlayerRightActivation}) {
        MenuObjects::setPanelActive(rt, p, false);
    }
}

// Shows the same panels as the single-player mode, but OnePlayer is off and the second name does
// not depend on AiLevel.
void GameManager::Player2_OnClicked() {
    engine::Runtime& rt = runtime();
    ads().ShowAd(MyAdsTypes::INTERSTITIAL, "intervaldoublemode");
    modeCommon();
    if (rt.random().intInclusive(0, 6) == 1) ads().ShowAd(MyAdsTypes::VIDEO, "video");
    OnePlayer = false;
    Survival = false;
    player2Te = "玩家 2";
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerRightPanel, true);
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerLeftPanel, true);
    MenuObjects::setPanelActive(rt, MatchNames::kCentreGo, true);
    for (const char* p : {MatchNames::kTitle, MatchNames::kModeButtons,
                          MatchNames::kPlayerRightImage, MatchNames::kPlayerLeftImage}) {
        MenuObjects::setPanelActive(rt, p, false);
    }
}

void GameManager::Fight_OnClicked() {
    engine::Runtime& rt = runtime();
    ads().ShowAd(MyAdsTypes::INTERSTITIAL, "intervalsurvival");
    modeCommon();
    // Survival overrides earlier choices: health bars on, shared random weapon off. It starts with
    // one player until AddPlayer_OnClicked brings in a second.
    HealthBar = true;
    RandomSameWeapon = false;
    OnePlayer = true;
    Survival = true;
    // The right panel stays hidden until a second player joins; the activation panel is shown
    // meanwhile.
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerRightPanel, false);
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerLeftPanel, true);
    MenuObjects::setPanelActive(rt, MatchNames::kCentreGo, true);
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerRightActivation, true);
    for (const char* p : {MatchNames::kTitle, MatchNames::kModeButtons,
                          MatchNames::kPlayerRightImage, MatchNames::kPlayerLeftImage}) {
        MenuObjects::setPanelActive(rt, p, false);
    }
}

// The reloaded scene has lost the panel states set by the mode handlers, so they are worked out
// again from the flags that survived on this object. No sound, ad or flash is repeated.
void GameManager::restoreCustomisationPage() {
    engine::Runtime& rt = runtime();
    for (const char* p : {MatchNames::kTitle, MatchNames::kModeButtons,
                          MatchNames::kPlayerRightImage, MatchNames::kPlayerLeftImage}) {
        MenuObjects::setPanelActive(rt, p, false);
    }
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerLeftPanel, true);
    MenuObjects::setPanelActive(rt, MatchNames::kCentreGo, true);
    // Plain survival hides the right panel. Survival with a second player shows it, and so do the
    // modes without survival.
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerRightPanel, !Survival || TwoPlayerSurvival);
    MenuObjects::setPanelActive(rt, MatchNames::kPlayerRightActivation, Survival);
    if (TwoPlayerSurvival) {
        for (skip* s : rt.findObjectsOfType<skip>(true)) s->gameObject().setActive(true);
    }
    if (PrivacyButton) PrivacyButton->setActive(false);
    if (home) home->setActive(true);
    // fixedUpdate tests this flag after calling here, so the restored page is redrawn in the same
    // step.
    ResetMenuScreen = true;
}

// ---- menu buttons ----------------------------------------------------------------------

bool GameManager::lockTestPasses() const {
    // Only accessories on active objects with a visible sprite take part, so a locked one that is
    // not chosen does no harm. One visible locked accessory on either side fails the test; with
    // none visible it passes.
    engine::Runtime& rt = runtime();
    for (skin* s : rt.findObjectsOfType<skin>(false)) {
        engine::GameObject& g = s->gameObject();
        if (!MenuObjects::spriteShown(&g)) continue;
        if (auto* b = g.getComponent<SkinBleu>(); b && !b->Accessible) return false;
        if (auto* r = g.getComponent<SkinRouge>(); r && !r->Accessible) return false;
    }
    return true;
}

void GameManager::Go_OnClicked() {
    engine::Runtime& rt = runtime();
    ads().ShowAd(MyAdsTypes::INTERSTITIAL, "intervalstartbtn");
    // A locked accessory refuses the fight before any timer or flag changes, so the player can
    // choose again on the same page.
    if (!lockTestPasses()) {
        if (engine::AudioSource* s = MenuObjects::sourceOn(rt, MatchNames::kMainCamera);
            s && wrongSound) {
            s->playOneShot(wrongSound, 1.0f);
        }
        return;
    }
    // A further press during a countdown must not set it back to 40 and delay the load.
    if (!countdownsIdle()) return;
    click(ButtonPress1, 0.4f);
    TransitionTimerFight = kCountdownSteps;
    // Stops redraws during the fade, and makes the next visit to the menu open on its title page.
    CharCustomize = false;
    // Map 22 turns health bars on even if the player had switched them off.
    if (map == 22) HealthBar = true;
    // The fade starts together with the countdown. At the default speed it is black after about 20
    // of the 39 steps.
    for (TransisionScene* t : rt.findObjectsOfType<TransisionScene>(true)) t->Show();
}

void GameManager::Home_OnClicked() {
    engine::Runtime& rt = runtime();
    ads().ShowAd(MyAdsTypes::INTERSTITIAL, "intervalmainmenu");
    // One value of the six from 0 to 5 requests the video.
    if (rt.random().intInclusive(0, 5) == 1) ads().ShowAd(MyAdsTypes::VIDEO, "video");
    // A press during a countdown starts no second one and leaves the page and mode as they are,
    // apart from the second-player flag reset below.
    if (!countdownsIdle()) {
        engine::Log::info("Full BUG home");
    } else {
        TransitionTimerHome = kCountdownSteps;
        if (home) home->setActive(false);
        Survival = false;
        // With this still set, fixedUpdate would bring the customisation page back after the
        // reload instead of leaving the title page.
        CharCustomize = false;
    }
    TwoPlayerSurvival = false;
}

void GameManager::Sound_OnClicked() {
    engine::Random fresh = runtime().random().fresh();
    // The values 0 to 50 are 51 of 100, slightly more than half.
    if (fresh.intInclusive(0, 99) <= 50) ads().ShowAd(MyAdsTypes::INTERSTITIAL, "intervalsound");
    // Any volume other than VolumeMax counts as muted, so a press on a partial volume goes to full
    // and the next one to 0.
    if (Volume != VolumeMax) {
        if (SoundStop) SoundStop->setActive(false);
        Volume = VolumeMax;
    } else {
        if (SoundStop) SoundStop->setActive(true);
        Volume = 0;
    }
}

void GameManager::AddPlayer_OnClicked() {
    engine::Runtime& rt = runtime();
    ResetMenuScreen = true;
    player2Te = "玩家 2";
    if (!countdownsIdle()) return;
    // The button is a toggle: the first press lets the second player in and shows the right panel,
    // and the next one hides it and returns to one player.
    TwoPlayerSurvival = !TwoPlayerSurvival;
    click(clickSound, 0.2f);
    engine::GameObject* panel = MenuObjects::panel(rt, MatchNames::kPlayerRightPanel);
    if (TwoPlayerSurvival) {
        if (!panel) return;
        for (skip* s : rt.findObjectsOfType<skip>(true)) s->gameObject().setActive(true);
        OnePlayer = false;
        panel->setActive(true);
    } else {
        if (panel) panel->setActive(false);
        OnePlayer = true;
    }
}

// ---- consent ---------------------------------------------------------------------------

void GameManager::AffichageGdp() {
    engine::Runtime& rt = runtime();
    const std::string& lang = rt.platform().language();
    IsEuropean = false;
    // The whole code has to match: "fr" is found, while a form with a region such as "fr-FR" would
    // not be.
    for (std::string_view l : kConsentLanguages) IsEuropean = IsEuropean || lang == l;
    if (!IsEuropean) return;
    // "Eu" stays 0 until an answer is stored, so the panel returns at each start until the player
    // has answered.
    if (settingInt(rt, "Eu", 0) == 0)
        MenuObjects::setActiveAll(rt, MatchNames::kConsentPanel, true);
}

// "PersoAd" holds the answer itself, while "Eu" records that one was given.
void GameManager::AcceptGDPR() {
    engine::Runtime& rt = runtime();
    storeInt(rt, "PersoAd", 1);
    if (engine::GameObject* g = rt.find(MatchNames::kConsentPanel)) g->setActive(false);
    storeInt(rt, "Eu", 1);
}

void GameManager::RefuseGDPR() {
    engine::Runtime& rt = runtime();
    storeInt(rt, "PersoAd", 0);
    if (engine::GameObject* g = rt.find(MatchNames::kConsentPanel)) g->setActive(false);
    // A refusal is an answer too, so it also ends the question at start and lets the privacy
    // button appear.
    storeInt(rt, "Eu", 1);
}

void GameManager::PrivacyButton_OnClicked() {
    // Opens the panel whatever "Eu" holds, so an earlier answer can be replaced.
    MenuObjects::setActiveAll(runtime(), MatchNames::kConsentPanel, true);
}

void GameManager::ActivatePrivacyButton() {
    // fixedUpdate calls this on every step of the title page, so the search is skipped once a
    // button is held.
    if (PrivacyButton) return;
    for (engine::GameObject* g :
         MenuObjects::spriteObjects(runtime(), MatchNames::kPrivacyButton)) {
        // Each match is activated, and the last one stays in the field for modeCommon to hide.
        PrivacyButton = g;
        g->setActive(true);
    }
}

// ---- prize draw ------------------------------------------------------------------------

void GameManager::AddSkinRandom() {
    engine::Runtime& rt = runtime();
    // One value of five lets the draw go on, so about four calls in five end here.
    if (rt.random().intInclusive(0, 4) != 1) return;
    // The draw starts at 1, so bit 0, which the default set already holds, is not drawn. With k =
    // 3 the bit is 8, and a set of 1 becomes 9.
    const int k = rt.random().intInclusive(1, 25);
    const int bit = 1 << k;
    // A prize already owned ends the draw without another try, so prizes become rarer as the set
    // fills.
    if (SkinNumber & bit) {
        engine::Log::info("SKIN déja possédé");
        return;
    }
    engine::Log::info("New SKIN");
    // Adding works like setting the bit only because the test above has shown it to be clear;
    // adding an owned bit would carry into higher ones.
    storeInt(rt, "skin", SkinNumber + bit);
    SkinNumber = settingInt(rt, "skin", 1);
    // The notice is searched for once and then kept, as it lives on this object's own canvas.
    if (!SkinWinAffiche) {
        auto found = MenuObjects::spriteObjects(rt, MatchNames::kSkinSuccess);
        if (!found.empty()) SkinWinAffiche = found.front();
    }
    MenuObjects::setSpriteShown(SkinWinAffiche.get(), true);
    source = MenuObjects::sourceOn(rt, MatchNames::kSoundEffect);
    if (source && successSound) source->playOneShot(successSound, 1.0f);
    // In survival the notice is moved, keeping its depth, and hidden after two seconds. In the
    // other modes it stays until fixedUpdate sees a new scene.
    if (Survival && SkinWinAffiche) {
        engine::Transform& t = SkinWinAffiche->transform();
        t.setLocalPosition({-150.24f, -116.44f, t.localPosition().z});
        invoke("desactivateSkin", 2.0f);
    }
}

void GameManager::desactivateSkin() {
    // Mode and scene are tested again because both may have changed during the two seconds; after
    // a scene change fixedUpdate has the task of hiding the notice.
    if (Survival && runtime().activeSceneName() == MatchNames::kSceneDuel) {
        MenuObjects::setSpriteShown(SkinWinAffiche.get(), false);
    }
}

void GameManager::DestroySelfThis() {
    // A copy that is not registered must leave instance alone. Once the registered one clears it,
    // the next copy to wake can register.
    if (isRegistered()) instance = nullptr;
    // Stops update and fixedUpdate from acting until the object is really gone.
    removed_ = true;
    runtime().destroy(&gameObject());
}

// ---- touches ---------------------------------------------------------------------------

void GameManager::checkTouch(engine::Vec2 screenPosition) {
    // The press is given in screen pixels and colliders lie in the world, so the main camera has
    // to convert it. Without that camera, or with no collider at the point, the press is dropped.
    engine::Camera* cam = engine::Camera::main(runtime());
    if (!cam) return;
    const engine::Vec3 world = cam->screenToWorld(screenPosition);
    if (engine::Collider2D* hit = engine::Physics2D::overlapPoint(world.xy())) {
        touchObject(hit->gameObject());
    }
}

// The matching handlers run within this call, so their changes are complete before update handles
// the next touch.
void GameManager::touchObject(engine::GameObject& hit) {
    MenuTouch::dispatch(*this, hit);
}

void GameManager::redrawCustomisation() {
    CustomisationRedraw::run(*this);
}

}  // namespace game
