#include "game/survival/course/SurvivorMapGeneration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/health/skinad.h"

namespace game {

void SurvivorMapGeneration::describe(engine::Fields<SurvivorMapGeneration>& f) {
    f.field("EscalierMonte", &SurvivorMapGeneration::EscalierMonte)
        .field("EscalierStable", &SurvivorMapGeneration::EscalierStable)
        .field("EscalierDescend", &SurvivorMapGeneration::EscalierDescend)
        .field("Propulseur", &SurvivorMapGeneration::Propulseur)
        .field("Plateform", &SurvivorMapGeneration::Plateform)
        .field("TypeObject", &SurvivorMapGeneration::TypeObject)
        .field("profond", &SurvivorMapGeneration::profond)
        .field("escalierHauteur", &SurvivorMapGeneration::escalierHauteur)
        .field("separationEntreElement", &SurvivorMapGeneration::separationEntreElement)
        .field("separationEntreElement1", &SurvivorMapGeneration::separationEntreElement1)
        .field("separationEntreElement2", &SurvivorMapGeneration::separationEntreElement2)
        .field("separationEntreElement3", &SurvivorMapGeneration::separationEntreElement3)
        .field("separationHauteurElement1", &SurvivorMapGeneration::separationHauteurElement1)
        .field("separationHauteurElement2", &SurvivorMapGeneration::separationHauteurElement2)
        .field("separationHauteurElement3", &SurvivorMapGeneration::separationHauteurElement3)
        .field("NumberReset", &SurvivorMapGeneration::NumberReset);
}

void SurvivorMapGeneration::start() {
    build();
}

void SurvivorMapGeneration::build() {
    engine::Random& r = runtime().random();
    TypeObject = 1;
    profond = 6.1f;
    escalierHauteur = 1.5f;
    separationEntreElement = kPieceWidth;
    separationEntreElement1 = r.floatInclusive(-10, kPieceWidth);
    separationEntreElement2 = r.floatInclusive(-10, kPieceWidth) + 0.5f * separationEntreElement1;
    separationEntreElement3 = r.floatInclusive(-10, kPieceWidth) + 0.5f * separationEntreElement2;
    separationHauteurElement1 = 15;
    separationHauteurElement2 = 30;
    separationHauteurElement3 = 45;
    groundLine();
    platformRows();
    releaseFighters();
}

void SurvivorMapGeneration::place(const engine::Asset<engine::Template>& t, float x, float y,
                                  float rotation) {
    // A missing piece leaves a hole; the positions still advance so the loops end.
    if (!t) return;
    engine::GameObject* g = runtime().instantiate(*t, &gameObject());
    if (!g) return;
    g->transform().setLocalPosition({x, y, profond});
    g->transform().setLocalRotation(rotation);
}

void SurvivorMapGeneration::booster(float x, float y) {
    place(Propulseur, x + runtime().random().floatInclusive(-10, 10), y, 90);
}

void SurvivorMapGeneration::groundLine() {
    engine::Random& r = runtime().random();
    // Rise, top, descent, valley, and so on; the line always closes with a rise, so it never
    // ends on a drop into nothing.
    while (separationEntreElement < kCourseEnd || TypeObject != 2) {
        const float x = separationEntreElement;
        switch (TypeObject) {
            case 1:
                place(EscalierMonte, x, escalierHauteur, 0);
                separationEntreElement += kPieceWidth;
                TypeObject = 2;
                break;
            case 2:
                place(EscalierStable, x, escalierHauteur, 0);
                TypeObject = 3;
                if (r.intInclusive(0, 5) != 0) booster(x, escalierHauteur);
                separationEntreElement += kPieceWidth;
                break;
            default:
                place(EscalierDescend, x, escalierHauteur, 0);
                separationEntreElement += static_cast<float>(r.intInclusive(30, 59));
                TypeObject = 1;
                break;
        }
    }
}

void SurvivorMapGeneration::platformRows() {
    engine::Random& r = runtime().random();
    float* rows[] = {&separationEntreElement1, &separationEntreElement2, &separationEntreElement3};
    const float heights[] = {separationHauteurElement1, separationHauteurElement2,
                             separationHauteurElement3};
    auto open = [&] {
        for (float* x : rows)
            if (*x < kCourseEnd) return true;
        return false;
    };
    while (open()) {
        const int k = r.intInclusive(0, 2);
        TypeObject = r.intInclusive(0, 3);
        if (TypeObject < 1) continue;
        float& x = *rows[TypeObject - 1];
        if (x >= kCourseEnd) continue;
        const float y = heights[TypeObject - 1];
        place(Plateform, x, y, 0);
        if (k != 1) booster(x, y);
        x += static_cast<float>(r.intInclusive(30, 69));
    }
}

void SurvivorMapGeneration::releaseFighters() {
    for (skinad* s : runtime().findObjectsOfType<skinad>(true)) {
        if (auto* rb = s->gameObject().getComponent<engine::Rigidbody2D>()) {
            rb->setConstraints(engine::RigidbodyConstraints2D::None);
        }
    }
}

}  // namespace game
