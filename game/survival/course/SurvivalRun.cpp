#include "game/survival/course/SurvivalRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/TextMesh.h"
#include "game/combat/damage/Ai_HP.h"
#include "game/combat/health/barre.h"
#include "game/survival/course/SurvivorMapGeneration.h"

namespace game {

namespace {

// The bar's panel (the canvas's child that holds it), hidden in a fight without health bars.
void showPanel(barre& b) {
    engine::Transform* t = &b.transform();
    while (t->parent() && t->parent()->parent()) t = t->parent();
    t->gameObject().setActive(true);
}

}  // namespace

void SurvivalRun::describe(engine::Fields<SurvivalRun>& f) {
    f.field("Parcours", &SurvivalRun::Parcours)
        .field("Score", &SurvivalRun::Score)
        .field("MeilleurScore", &SurvivalRun::MeilleurScore);
}

void SurvivalRun::start() {
    // The Blue fighter's bar (the Red one is the bar whose emptying is a Blue win).
    barre* blue = nullptr;
    for (barre* b : runtime().findObjectsOfType<barre>(true))
        if (!b->playerOne) blue = b;
    if (!blue) return;
    blue->SurvivalModeOff = false;
    blue->score = Score;
    blue->highScore = MeilleurScore;
    blue->survivalSystem = Parcours;
    if (MeilleurScore) MeilleurScore->text = barre::bestLine(runtime());
    // One bar for the run: in two-player survival the enemies bite both humans on it.
    showPanel(*blue);
}

void SurvivalRun::fixedUpdate() {
    if (enemiesBound_) return;
    enemiesBound_ = true;
    barre* blue = nullptr;
    for (barre* b : runtime().findObjectsOfType<barre>(true))
        if (!b->playerOne) blue = b;
    for (Ai_HP* e : runtime().findObjectsOfType<Ai_HP>(true)) {
        if (!e->JoueurVIe) e->JoueurVIe = blue;
    }
}

}  // namespace game
