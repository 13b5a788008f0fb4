#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {

class SpriteRenderer;

// Gives the text mesh or sprite on its object the opacity of another sprite every frame:
// the words on a plate fade in and out with the plate (code that shows a label by its
// sprite's alpha shows the words too). Its own colour channels are kept.
class AlphaLink : public Behaviour {
public:
    Ref<SpriteRenderer> source;

    static void describe(Fields<AlphaLink>& f);
    void lateUpdate() override;
};

}  // namespace engine
