#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class GameObject;
class Runtime;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class GameManager;
class SurvivorMapGeneration;

// A fighter's health bar and the component that ends a fight on it. Hp runs from 1 (full) to 0
// (defeated) and is written by the weapons and the survival enemies; every fixed step the bar
// redraws itself from Hp (shrinking toward its left end), shows its labels for 100 steps after
// a change, and once Hp reaches 0 freezes the heads and either counts a duel victory and
// reloads the arena 198 steps later, or shows the survival end screen with its replay and
// revive buttons. TimeRecord is the survival score of the round.
class barre : public engine::Behaviour {
public:
    float Hp = 1;
    float HpMemo = 1;
    float HeightBarre = 1;
    engine::Ref<engine::GameObject> EndMessage;
    bool STOP = false;
    int timeToReset = 1;  // idle at 1; 200 after a duel defeat
    int chanceAds = 0;
    engine::Ref<engine::TextMesh> score;
    engine::Ref<engine::TextMesh> highScore;
    float TimeRecord = 0;
    bool SurvivalModeOff = true;
    engine::Ref<barre> AutreJoueurVie;
    bool playerOne = false;  // emptying this bar is a Blue victory
    int TimeDisappeair = 100;
    engine::Ref<engine::SpriteRenderer> TexteVert;
    engine::Ref<engine::SpriteRenderer> TexteRouge;
    engine::Ref<GameManager> OptionPlay;
    bool RewardActif = false;
    engine::Ref<engine::TextMesh> scoreText;
    engine::Ref<engine::TextMesh> bestScoreText;
    bool AdRewardEnable = false;
    bool RewardDisplay = false;  // a rewarded video completed: revive on the next step
    engine::Ref<SurvivorMapGeneration> survivalSystem;  // holds the revivals left in the run
    bool isMouse = false;

    static void describe(engine::Fields<barre>& f);
    void awake() override;
    void fixedUpdate() override;

    // A tap on the survival end screen, in screen pixels (origin bottom-left).
    void finPartie(engine::Vec2 screenPosition);
    // The fight this bar belongs to has a result: this bar ran out, or the round's end message
    // is up (a head hit or the other bar). Hits in the pause before the restart must not move
    // the bars any more: the winner's bar emptying under a shown result contradicts it.
    bool roundDecided() const;

    // The text a float shows in the end-screen lines ("12.6", "0", "13.25").
    static std::string floatText(float v);
    // "最高分 : " and the stored best survival score.
    static std::string bestLine(engine::Runtime& rt);

private:
    void revive();
    void labels();
    void defeat();
    void endScreen(float record, bool ownRecord);
    void readTaps();
    void drawBar();
};

}  // namespace game
