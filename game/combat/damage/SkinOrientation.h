#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PlayerDirection;

// A fighter sprite (the face) that looks the way the fighter last moved. It turns a few times a
// second rather than every step, so it does not flicker while the stick wavers.
class SkinOrientation : public engine::Behaviour {
public:
    engine::Ref<PlayerDirection> dir;
    engine::Ref<engine::SpriteRenderer> skin;
    float orientation = 1;  // the sprite's own facing: 1 drawn facing right, -1 facing left
    engine::Vec2 direction;

    static void describe(engine::Fields<SkinOrientation>& f);
    void awake() override;
    void Face();
};

}  // namespace game
