#include "engine/render/AlphaLink.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

void AlphaLink::describe(Fields<AlphaLink>& f) {
    f.field("source", &AlphaLink::source);
}

void AlphaLink::lateUpdate() {
    if (!source) return;
    const float a = source->color.a;
    if (auto* text = gameObject().getComponent<TextMesh>()) text->color.a = a;
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>();
        sprite && sprite != source.get())
        sprite->color.a = a;
}

}  // namespace engine
