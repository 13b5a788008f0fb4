#include "game/launch/score/ScoreManager.h"

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace game {

ScoreManager* ScoreManager::Instance = nullptr;

void ScoreManager::describe(engine::Fields<ScoreManager>& f) {
    f.field("txtScore", &ScoreManager::txtScore)
        .field("curScore", &ScoreManager::curScore)
        .field("airTime", &ScoreManager::airTime)
        .field("bones", &ScoreManager::bones)
        .field("flips", &ScoreManager::flips)
        .field("vehicleParts", &ScoreManager::vehicleParts);
}

void ScoreManager::awake() {
    Instance = this;
    showScore();
}

void ScoreManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScoreManager::showScore() {
    if (txtScore) txtScore->text = std::to_string(curScore);
}

void ScoreManager::SetScore(int points) {
    curScore += points;
    showScore();
}

void ScoreManager::_resetScore() {
    curScore = 0;
    showScore();
}

void ScoreManager::SetScoreALL(float timerAir, int countTimeBone, float angleMove, float vehicles) {
    airTime = timerAir;
    bones = countTimeBone;
    flips = angleMove;
    vehicleParts = vehicles;
    std::ostringstream os;
    os << "Run over: score " << curScore << ", air " << timerAir << " s, bones " << countTimeBone
       << ", flips " << angleMove;
    engine::Log::info(os.str());
}

}  // namespace game
