/*
 * Writes a round's outcome onto the end message: the winner's words and colour, the plate and both
 * win counters. endgame::EndRound calls announceOn after raising the counts in GameManager, so the
 * totals read here include the round just won.
 */
#include "game/match/roundend/RoundResult.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/match/settings/GameManager.h"

namespace game {
namespace {

// A counter may carry a UI Text or a TextMesh; whichever is present gets the number.
void showCount(engine::GameObject* counter, int value) {
    if (!counter) return;
    if (auto* t = counter->getComponent<engine::Text>()) t->text = std::to_string(value);
    if (auto* t = counter->getComponent<engine::TextMesh>()) t->text = std::to_string(value);
}

}  // namespace

void RoundResult::describe(engine::Fields<RoundResult>& f) {
    f.field("Words", &RoundResult::Words)
        .field("Plate", &RoundResult::Plate)
        .field("BlueWins", &RoundResult::BlueWins)
        .field("RedWins", &RoundResult::RedWins)
        .field("BlueColour", &RoundResult::BlueColour)
        .field("RedColour", &RoundResult::RedColour)
        .field("ScoreGauche", &RoundResult::ScoreGauche)
        .field("ScoreDroite", &RoundResult::ScoreDroite);
}

void RoundResult::announce(bool blueWon, const GameManager* gm) {
    if (Words) {
        Words->text = blueWon ? BlueWins : RedWins;
        Words->color = blueWon ? BlueColour : RedColour;
        Words->setEnabled(true);
    }
    if (Plate) Plate->setEnabled(true);
    // Without a GameManager the words still appear and the counters keep their old text.
    if (gm) {
        showCount(ScoreGauche.get(), gm->GaucheVictory);
        showCount(ScoreDroite.get(), gm->DroiteVictory);
    }
}

void RoundResult::announceOn(engine::GameObject* message, bool blueWon, const GameManager* gm) {
    if (!message) return;
    if (auto* r = message->getComponent<RoundResult>()) r->announce(blueWon, gm);
}

}  // namespace game
