#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class Camera;
}

namespace game {

class GameManager;

// The duel's side-view camera: follows a point between the two fighters (leaning toward
// the human in a one-player duel, on the human alone in one-player survival) and zooms out
// as they move apart.
class cameraDualJoystick : public engine::Behaviour {
public:
    engine::Ref<GameManager> SkinChoose;
    engine::Vec3 Zoom;  // camera position - first followed object
    engine::Ref<engine::GameObject> Joueur;
    engine::Ref<engine::GameObject> Joueur2;
    float xpos = 0, ypos = 0;  // this frame's follow speeds
    float delay = 0;           // horizontal lead
    float tailleCamera = 11.69f;
    float SmouthCamera = 0;
    engine::Ref<engine::Camera> cam;
    float TwoPlayerFocusValue = 8;

    enum class Match { SurvivalOne, SurvivalTwo, DuelOne, DuelTwo };
    // The orthographic size for two fighters `d` apart; `current` for a match that keeps it.
    static float sizeFor(Match m, float d, float current, float twoPlayerFocus);
    Match match() const;
    // The narrowest screen the sizes frame as they are; narrower ones get a wider view.
    static constexpr float kNarrowestFramedAspect = 4.0f / 3.0f;
    // What the orthographic size is multiplied by on this screen (1 from 4:3 to 21:9).
    float widening() const;

    static void describe(engine::Fields<cameraDualJoystick>& f);
    void awake() override;
    void update() override;
};

}  // namespace game
