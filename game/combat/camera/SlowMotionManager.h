#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Routine.h"

namespace game {

// Slows the game's clock for a moment when something hits hard. Every hit extends the slow
// motion until a full `realtimeCDOnHit` of real time passes without another one. The fixed
// step shrinks with the time scale, so step counters keep their real-time rate while the
// motion slows.
class SlowMotionManager : public engine::Behaviour {
public:
    static SlowMotionManager* Instance;

    int countSlowOnHitLate = 0;
    int countSlowOnHit = 0;
    bool slowOnHit = false;
    float realtimeCDOnHit = 0.5f;  // seconds of real time after the last hit
    float timeSacleOnHit = 0.2f;   // the slowed time scale
    float timeScale = 1;           // the normal time scale

    static void describe(engine::Fields<SlowMotionManager>& f);
    void awake() override;
    // Switched off or unloaded mid-way, it hands the clock back at normal speed: its wait dies
    // with it and nothing else would ever end the slow motion.
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    void _SlowOnHit();

private:
    engine::Routine waitForCalm();
};

}  // namespace game
