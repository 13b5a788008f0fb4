#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// The fighter's protective bubble: it grows from its base size towards sizeMax each step; once
// it is nearly full grown, the first weapon that strikes it stops the growth for good and
// knocks one unit off its size. Its collider blocks weapons physically.
class BouclierAbility : public engine::Behaviour {
public:
    float sizeBase = 0;
    float sizeMax = 6;
    float size = 0;
    float growFactor = 0.5f;
    float baseSize = 1;
    bool attackedShield = false;
    bool reachMaxSize = false;

    static void describe(engine::Fields<BouclierAbility>& f);
    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& c) override;

private:
    void applySize();
};

}  // namespace game
