#pragma once

// Names of the scenes and scene objects the match flow and the duel menu look up or react
// to, written once: the scenes give their objects these names, and code spells them only here.
namespace game::MatchNames {

// The duel menu.
inline constexpr const char* kSceneMenu = "Menu";

// The fight.
inline constexpr const char* kSceneDuel = "duel";

// An older name of the fight scene, still honoured.
inline constexpr const char* kSceneGame = "game";

// The launch mode's home.
inline constexpr const char* kSceneHome = "Home";

// The page shown before quitting.
inline constexpr const char* kSceneAttention = "Attention";

// The match settings object.
inline constexpr const char* kGameManager = "GameManager";
inline constexpr const char* kMainCamera = "Main Camera";

// The shared audio source for effects.
inline constexpr const char* kSoundEffect = "SoundEffect";

// Shown in the winner's colour when a round ends.
inline constexpr const char* kEndMessage = "EndMessage";
inline constexpr const char* kEndTile = "EndTile";

// Found from the end tile three parents up.
inline constexpr const char* kRestartBtn = "RestartBtn";

// The rate prompt.
inline constexpr const char* kRate = "Rate";

// The rate prompt's answers.
inline constexpr const char* kRateYes = "Yes";
inline constexpr const char* kRateNo = "No";

// The loading page's indicator, a child of LoadScence's object.
inline constexpr const char* kLoadIndicator = "load";

// A MenuType child shown when the native layer runs the show.
inline constexpr const char* kOnBack = "OnBack";
inline constexpr const char* kPlayerRightPanel = "Player Droite";
inline constexpr const char* kPlayerLeftPanel = "Player Gauche";
inline constexpr const char* kCentreGo = "Centre Go";
inline constexpr const char* kTitle = "Titre";
inline constexpr const char* kModeButtons = "Bouton Selection";
inline constexpr const char* kPlayerRightImage = "Player Droite IMAGE";
inline constexpr const char* kPlayerLeftImage = "Player Gauche IMAGE";
inline constexpr const char* kPlayerRightActivation = "Player Droite activation";

// The personalised-ads consent panel.
inline constexpr const char* kConsentPanel = "Gdp";
inline constexpr const char* kPrivacyButton = "PrivacyButton";

// The prize notice.
inline constexpr const char* kSkinSuccess = "SkinSuccess";

// The customisation previews.
inline constexpr const char* kStickBlue = "Stick Bleu";
inline constexpr const char* kStickYellow = "Stick Jaune";
inline constexpr const char* kTextPlayer2 = "Text Player2";
inline constexpr const char* kTextBlueWeapon = "Text B weapon";
inline constexpr const char* kTextRedWeapon = "Text R weapon";

// Handedness indicators.
inline constexpr const char* kLefty = "Lefty";
inline constexpr const char* kRighty = "Righty";

// Health-bar indicators.
inline constexpr const char* kHealthOn = "Vie On";
inline constexpr const char* kHealthOff = "Vie Off";
inline constexpr const char* kRandomSameOn = "randomSame On";
inline constexpr const char* kRandomSameOff = "randomSame Off";
inline constexpr const char* kHeart1 = "Coeur1";
inline constexpr const char* kHeart2 = "Coeur2";
inline constexpr const char* kAiLevel = "AiLevel";
inline constexpr const char* kFeedbackButton = "Youtube Bouton";
inline constexpr const char* kAcceptConsent = "AcceptGDPR";
inline constexpr const char* kRefuseConsent = "RefuseGDPR";
inline constexpr const char* kOutlineBlue = "Outline Bleu";
inline constexpr const char* kOutlineRed = "Outline Rouge";
inline constexpr const char* kRandomSameButton = "randomSame Button";
inline constexpr const char* kLeftHandedOption = "Left Handed Option";
inline constexpr const char* kMapNext = "map+";
inline constexpr const char* kMapPrevious = "map-";
inline constexpr const char* kAccessoryBlueNext = "accessB+";
inline constexpr const char* kAccessoryBluePrevious = "accessB-";
inline constexpr const char* kAccessoryRedNext = "accessR+";
inline constexpr const char* kAccessoryRedPrevious = "accessR-";
inline constexpr const char* kAddPlayer = "AddPlayer";
inline constexpr const char* kFight = "Fight";
inline constexpr const char* kWeaponBluePrevious = "WeaponBlue-";
inline constexpr const char* kWeaponBlueNext = "WeaponBlue+";
inline constexpr const char* kWeaponRedPrevious = "WeaponRed-";
inline constexpr const char* kWeaponRedNext = "WeaponRed+";
inline constexpr const char* kGo = "Go";

// Back to the customisation page, in the menu and the fight.
inline constexpr const char* kWeaponize = "Weaponize";
inline constexpr const char* kSkinBlueNext = "skinB+";
inline constexpr const char* kSkinBluePrevious = "skinB-";
inline constexpr const char* kSkinYellowNext = "skinY+";
inline constexpr const char* kSkinYellowPrevious = "skinY-";

// The tags of the menu buttons a touch tests for.
inline constexpr const char* kTagHome = "home";        // the home button
inline constexpr const char* kTagSound = "son";        // the sound button
inline constexpr const char* kTagPlayer1 = "Player1";  // the one-player button
inline constexpr const char* kTagPlayer2 = "Player2";  // the two-player button

}  // namespace game::MatchNames
