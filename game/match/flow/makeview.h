#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// A button that breathes: its scale swings between 1/1.1 and 1.1 times its scene scale.
class makeview : public engine::Behaviour {
public:
    float taille = 0;
    float normaltaille = 0;
    float Maxtaille = 0;
    float Mintaille = 0;
    bool grow = false;
    bool newButtonGrwo = false;  // squashes the height: y = taille * 0.5 + 0.1

    static void describe(engine::Fields<makeview>& f);
    void awake() override;
    void fixedUpdate() override;
};

}  // namespace game
