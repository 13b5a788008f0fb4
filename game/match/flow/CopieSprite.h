#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Shows this object's picture (sprite, image or text) exactly while another sprite is shown:
// the pieces of a notice appear and vanish with its background.
class CopieSprite : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> SpriteCopie;

    static void describe(engine::Fields<CopieSprite>& f);
    void update() override;
};

}  // namespace game
