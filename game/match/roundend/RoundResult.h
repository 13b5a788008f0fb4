#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class GameManager;

// The words of the end message, on the message object itself. The message takes the winner's
// body colour, which tells nothing when both fighters wear the same one, so the side that won
// is also written out, in its side colour on a dark plate; and the score counters show the new
// totals at the moment of the win instead of after the next round has loaded.
class RoundResult : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> Words;
    engine::Ref<engine::SpriteRenderer> Plate;
    std::string BlueWins = "蓝方获胜";
    std::string RedWins = "红方获胜";
    engine::Color BlueColour{0.45f, 0.7f, 1, 1};
    engine::Color RedColour{1, 0.5f, 0.45f, 1};
    engine::Ref<engine::GameObject> ScoreGauche;
    engine::Ref<engine::GameObject> ScoreDroite;

    static void describe(engine::Fields<RoundResult>& f);
    void announce(bool blueWon, const GameManager* gm);
    // The announcement on the end message `message` carries, if it carries one.
    static void announceOn(engine::GameObject* message, bool blueWon, const GameManager* gm);
};

}  // namespace game
