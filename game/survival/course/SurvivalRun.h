#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class TextMesh;
}

namespace game {

class SurvivorMapGeneration;

// Joins the survival arena to the fight scene it is built into: the humans' health bars
// become survival bars (the score and best score texts of the arena, the course's revivals)
// and show, and the pooled enemies bite and score on the Blue fighter's bar. Both bars are
// found at start; the enemies once every spawner has made its pool, on the first fixed step.
class SurvivalRun : public engine::Behaviour {
public:
    engine::Ref<SurvivorMapGeneration> Parcours;
    engine::Ref<engine::TextMesh> Score;
    engine::Ref<engine::TextMesh> MeilleurScore;

    static void describe(engine::Fields<SurvivalRun>& f);
    void start() override;
    void fixedUpdate() override;

private:
    bool enemiesBound_ = false;
};

}  // namespace game
