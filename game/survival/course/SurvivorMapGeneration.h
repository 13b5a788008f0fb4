#pragma once
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Builds the survival course once, when the survival arena starts: a ground line of hills
// (ascending, flat and descending stair pieces, with valleys of random width between them) and
// three rows of floating platforms, boosters scattered over both, everything from the left end
// up to kCourseEnd. Positions are in this object's frame, so the arena places the whole course
// by placing this object. It also holds the revivals still offered in this run (`NumberReset`),
// which the survival end screen reads and spends.
class SurvivorMapGeneration : public engine::Behaviour {
public:
    engine::Asset<engine::Template> EscalierMonte;
    engine::Asset<engine::Template> EscalierStable;
    engine::Asset<engine::Template> EscalierDescend;
    engine::Asset<engine::Template> Propulseur;
    engine::Asset<engine::Template> Plateform;
    int TypeObject = 1;
    float profond = 6.1f;
    float escalierHauteur = 1.5f;
    float separationEntreElement = 17.66f;
    float separationEntreElement1 = 0, separationEntreElement2 = 0, separationEntreElement3 = 0;
    float separationHauteurElement1 = 15, separationHauteurElement2 = 30,
          separationHauteurElement3 = 45;
    int NumberReset = 1;

    static constexpr float kCourseEnd = 240;
    static constexpr float kPieceWidth = 17.66f;

    static void describe(engine::Fields<SurvivorMapGeneration>& f);
    void start() override;

    // The whole build; start runs it, tests may call it on a fresh component.
    void build();

private:
    void groundLine();
    void platformRows();
    void releaseFighters();
    void place(const engine::Asset<engine::Template>& t, float x, float y, float rotation);
    void booster(float x, float y);
};

}  // namespace game
