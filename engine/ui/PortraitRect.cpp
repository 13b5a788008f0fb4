#include "engine/ui/PortraitRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PortraitRect::describe(Fields<PortraitRect>& f) {
    f.field("anchorMin", &PortraitRect::anchorMin)
        .field("anchorMax", &PortraitRect::anchorMax)
        .field("pivot", &PortraitRect::pivot)
        .field("anchoredPosition", &PortraitRect::anchoredPosition)
        .field("size", &PortraitRect::size);
}

PortraitRect::Values PortraitRect::read(const RectTransform& rt) {
    return {rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.anchoredPosition(), rt.sizeDelta()};
}

void PortraitRect::write(RectTransform& rt, const Values& v) {
    rt.setAnchorMin(v.anchorMin);
    rt.setAnchorMax(v.anchorMax);
    rt.setPivot(v.pivot);
    rt.setAnchoredPosition(v.anchoredPosition);
    rt.setSizeDelta(v.size);
}

void PortraitRect::awake() {
    apply();
}

// Also when shown again: the screen may have turned while the element was hidden.
void PortraitRect::onEnable() {
    apply();
}

void PortraitRect::update() {
    apply();
}

void PortraitRect::apply() {
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return;
    const Input& in = runtime().input();
    const bool portrait = in.screenHeight() > in.screenWidth();
    if (portrait == portrait_) return;
    portrait_ = portrait;
    if (portrait) {
        landscape_ = read(*rt);
        write(*rt, {anchorMin, anchorMax, pivot, anchoredPosition, size});
    } else {
        write(*rt, landscape_);
    }
}

}  // namespace engine
