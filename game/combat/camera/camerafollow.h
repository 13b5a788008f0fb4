#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Trails one object at a horizontal lead, each fixed step moving at three times the remaining
// distance, so it eases in without overshooting.
class camerafollow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Joueur;
    float xpos = 0, ypos = 0;
    float delay = 0;

    static void describe(engine::Fields<camerafollow>& f);
    void fixedUpdate() override;
};

}  // namespace game
