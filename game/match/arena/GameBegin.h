#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"
#include "game/match/arena/ArenaTable.h"

namespace engine {
class Image;
class LineRenderer;
class Random;
class Rigidbody2D;
}  // namespace engine

namespace game {

class GameManager;

// Turns the menu's choices into the arena of one round. Runs once when the fight scene is
// created (a round restart reloads the scene, so every round comes through here): drops the
// joystick nobody uses, prepares two-player survival, holds both fighters still, picks and
// builds the arena with its sky, shows the bars and counters, and trims the joint outlines.
// A few fixed steps later it lets the fighters go.
class GameBegin : public engine::Behaviour {
public:
    engine::Ref<GameManager> SkinChoose;
    engine::Ref<engine::Rigidbody2D> rbjoueur1;
    engine::Ref<engine::Rigidbody2D> rbjoueur2;
    int count = 5;
    int MapSelection = 0;
    int RandomMap = 0;  // -1 survival course, 0..31 a duel arena
    int minMap = 0;
    engine::Ref<engine::LineRenderer> SwordCharge;
    engine::Asset<engine::Template> SurvivalMap;
    engine::Asset<engine::Template> Map1, Map2, Map3, Map4, Map5, Map6, Map7, Map8, Map9, Map10,
        Map11, Map12, Map13, Map14, Map15, Map16, Map17, Map18, Map19, Map20, Map21, Map22, Map23,
        Map24, Map25, Map26, Map27, Map28, Map29, Map30, Map31;
    engine::Ref<engine::GameObject> NuageSystem;
    engine::Ref<engine::GameObject> Soleil;
    std::vector<engine::Ref<engine::GameObject>> LimiteDeLaMap;
    engine::Ref<engine::GameObject> JoystickToErase;
    engine::Ref<engine::GameObject> JoystickDroiteToErase;
    engine::Ref<engine::Image> Joystick1Base;
    engine::Ref<engine::Image> JoystickMoove;
    engine::Ref<engine::GameObject> BarreGauche;
    engine::Ref<engine::GameObject> BarreDroite;
    engine::Ref<engine::GameObject> ScoreGauche;
    engine::Ref<engine::GameObject> ScoreDroite;
    engine::Ref<engine::GameObject> Player1;
    engine::Ref<engine::GameObject> Player2;
    engine::Ref<engine::GameObject> TwoPLayer;

    static void describe(engine::Fields<GameBegin>& f);

    void awake() override;
    void fixedUpdate() override;

    // The arena table (data/arenas.json), read once per asset root.
    using Arena = ArenaTable::Row;
    // The row for a value, or null for one that builds nothing (21, a value with no row).
    const Arena* arena(int value);
    // The random draw of a "random arena" choice: never 21, 22 only with health bars, 31 only
    // without. Bounds outside what the table can give are pulled back in (and logged).
    static int drawArena(engine::Random& random, int minMap, bool healthBar);
    // The template a row builds: the field of that name when the scene sets it (Map1..Map31,
    // SurvivalMap), else the template of that name; null (logged) when there is none.
    std::shared_ptr<const engine::Template> arenaTemplate(const std::string& name);
    // Re-targets an effector mask for two-player survival: bits 8, 9, 18 move to 11, 12, 19.
    static int retargetMask(int mask);

    // What the fight reads from the match settings; defaults when there is no GameManager
    // (a fight scene opened on its own).
    struct Choices {
        bool OnePlayer = false, LeftUser = false, Survival = false, TwoPlayerSurvival = false;
        bool HealthBar = false, Outline1 = false, Outline2 = false;
        int map = 21;
        engine::Color skinColor{1, 1, 1, 1}, skinColor2{1, 1, 1, 1};
        int GaucheVictory = 0, DroiteVictory = 0;
    };
    Choices choices() const;

private:
    void setUpJoysticks(const Choices& c);
    void prepareSurvival(const Choices& c);
    void holdFighters();
    void chooseArena(const Choices& c);
    void showBarsAndCounters(const Choices& c);
    void trimOutlines(engine::GameObject* fighter, bool outline, engine::Color body);
    void buildArena(const Arena& a);
    void buildTemplate(const std::string& name);

    std::shared_ptr<const ArenaTable> table_;
};

}  // namespace game
