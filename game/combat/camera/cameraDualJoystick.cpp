#include "game/combat/camera/cameraDualJoystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/settings/GameManager.h"

namespace game {

void cameraDualJoystick::describe(engine::Fields<cameraDualJoystick>& f) {
    f.field("SkinChoose", &cameraDualJoystick::SkinChoose)
        .field("Zoom", &cameraDualJoystick::Zoom)
        .field("Joueur", &cameraDualJoystick::Joueur)
        .field("Joueur2", &cameraDualJoystick::Joueur2)
        .field("xpos", &cameraDualJoystick::xpos)
        .field("ypos", &cameraDualJoystick::ypos)
        .field("delay", &cameraDualJoystick::delay)
        .field("tailleCamera", &cameraDualJoystick::tailleCamera)
        .field("SmouthCamera", &cameraDualJoystick::SmouthCamera)
        .field("cam", &cameraDualJoystick::cam)
        .field("TwoPlayerFocusValue", &cameraDualJoystick::TwoPlayerFocusValue);
}

float cameraDualJoystick::sizeFor(Match m, float d, float current, float twoPlayerFocus) {
    switch (m) {
        case Match::SurvivalOne:
            return current;
        case Match::SurvivalTwo:
            return std::max((16.9f - d) / -10.0f + 11.69f, twoPlayerFocus);
        case Match::DuelOne:
            return (16.9f - d) / -5.0f + 11.69f;
        case Match::DuelTwo:
            break;
    }
    return (16.9f - d) * -0.25f + 11.69f;
}

// The sizes above frame the fight for a landscape screen. A screen narrower than 4:3 (a phone
// held upright) would cut the fighters off at the sides, so the view grows until it is as wide
// as a 4:3 screen's; from 4:3 to 21:9 the sizes are used as they are.
float cameraDualJoystick::widening() const {
    if (!cam) return 1;
    return std::max(1.0f, kNarrowestFramedAspect / cam->aspect());
}

cameraDualJoystick::Match cameraDualJoystick::match() const {
    const GameManager* gm = SkinChoose.get();
    if (!gm) return Match::DuelTwo;
    if (gm->Survival) return gm->TwoPlayerSurvival ? Match::SurvivalTwo : Match::SurvivalOne;
    return gm->OnePlayer ? Match::DuelOne : Match::DuelTwo;
}

void cameraDualJoystick::awake() {
    if (!cam) cam = gameObject().getComponent<engine::Camera>();
    if (cam) cam->orthographicSize = tailleCamera * widening();
    SmouthCamera = tailleCamera;
    if (engine::GameObject* g = MatchContext::of(runtime()).settingsObject()) {
        SkinChoose = g->getComponent<GameManager>();
    }
}

void cameraDualJoystick::update() {
    if (!Joueur || !Joueur2) return;
    const engine::Vec2 j1 = Joueur->transform().position().xy();
    const engine::Vec2 j2 = Joueur2->transform().position().xy();
    engine::Transform& t = transform();
    const engine::Vec2 c = t.position().xy();
    const float d = engine::Vec2::distance(j1, j2);
    const Match m = match();

    engine::Vec2 target;
    float xGain = 3;
    switch (m) {
        case Match::SurvivalOne:
            target = j1;
            break;
        case Match::SurvivalTwo:
            target = (j1 + j2) * 0.5f;
            xGain = 10;
            break;
        case Match::DuelOne:
            target = (j1 * 5 + j2) / 6;
            break;
        case Match::DuelTwo:
            target = (j1 + j2) * 0.5f;
            break;
    }
    xpos = (delay + target.x - c.x) * xGain;
    ypos = (target.y - c.y) * 3;
    const float dt = runtime().time().deltaTime();
    t.translate({xpos * dt, 0});
    t.translate({0, ypos * dt});
    const engine::Vec3 now = t.position();
    Zoom = {now.x - j1.x, now.y - j1.y, 0};
    tailleCamera = sizeFor(m, d, tailleCamera, TwoPlayerFocusValue);
    const float shown = tailleCamera * widening();
    if (cam) cam->orthographicSize = shown;
    // What hangs from the camera (end message, prompt, buttons) is laid out for the start
    // size; scaling with the zoom keeps it where it was on screen.
    if (SmouthCamera > 0) {
        const float k = shown / SmouthCamera;
        const engine::Vec3 s = t.localScale();
        if (s.x != k || s.y != k) t.setLocalScale({k, k, 1});
    }
}

}  // namespace game
