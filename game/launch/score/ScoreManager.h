#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class Text;
}

namespace game {

// The run's live score: every hard limb hit adds to it while the run lasts, and the body hands
// its counters over when the run ends. The end-of-run categories, the best score and the coins
// join it with the scoring work; here the run's counters are kept as they were handed over.
class ScoreManager : public engine::Behaviour {
public:
    static ScoreManager* Instance;

    engine::Ref<engine::Text> txtScore;
    int curScore = 0;
    // The last run's counters, as the body handed them over.
    float airTime = 0;
    int bones = 0;
    float flips = 0;
    float vehicleParts = 0;

    static void describe(engine::Fields<ScoreManager>& f);
    void awake() override;
    void onDestroy() override;

    void SetScore(int points);
    void _resetScore();
    void SetScoreALL(float timerAir, int countTimeBone, float angleMove, float vehicles);

private:
    void showScore();
};

}  // namespace game
