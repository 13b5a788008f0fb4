#include "engine/render/PortraitPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void PortraitPlacement::describe(Fields<PortraitPlacement>& f) {
    f.field("portraitOffset", &PortraitPlacement::portraitOffset);
}

void PortraitPlacement::awake() {
    apply();
}

// Also when shown again: the screen may have turned while the object was hidden.
void PortraitPlacement::onEnable() {
    apply();
}

void PortraitPlacement::update() {
    apply();
}

void PortraitPlacement::apply() {
    const Input& in = runtime().input();
    const bool portrait = in.screenHeight() > in.screenWidth();
    if (portrait == portrait_) return;
    // Shifted rather than set, so a move made meanwhile (by a script or an animation) is kept.
    const Vec3 shift{portraitOffset.x, portraitOffset.y, 0};
    const Vec3 now = transform().localPosition();
    portrait_ = portrait;
    transform().setLocalPosition(portrait ? now + shift : now - shift);
}

}  // namespace engine
