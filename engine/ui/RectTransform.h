#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;

// Layout of a UI element inside its parent's rectangle (a parent RectTransform, or the canvas
// itself). The anchors pick a point or a stretch of the parent rectangle, the pivot is the
// point of this rectangle placed at the anchored position, and `size` (the size delta) is
// added to the anchored stretch. The object's Transform stays the truth for where it is:
// layout writes its local position, and a move made through the Transform is read back
// into anchoredPosition.
class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;
    static void describe(Fields<RectTransform>& f);

    // Canvases lay their elements out again only when their size changed or the shape of the
    // UI changed: an element made, removed or moved to another parent. Changes of an
    // element's own rectangle (size, anchors, pivot, anchored position) are laid out at once.
    static uint64_t layoutEpoch() { return layoutEpoch_; }
    static void invalidateLayouts() { ++layoutEpoch_; }

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);

    // This rectangle in its own local space (the pivot at the origin).
    UiRect rect() const;
    // The parent's rectangle in the parent's local space; none outside a canvas.
    std::optional<UiRect> parentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void getWorldCorners(Vec3 out[4]) const;
    // A screen point (bottom-left pixels) in this rectangle's local space; `camera` is the
    // canvas camera (null for a screen-space canvas). False when it cannot be mapped.
    bool screenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const;
    bool containsScreenPoint(Vec2 screen, const Camera* camera) const;

    // Writes the anchored position into the Transform, for this element and (when asked)
    // everything below it.
    void applyLayout(bool recursive = false);

    void awake() override;
    void onParentChanged() override { invalidateLayouts(); }

private:
    bool attached() const { return type() != nullptr; }
    bool drivenByCanvas() const;
    Vec2 anchorReference() const;
    void sync() const;
    void layoutChildren();

    static inline uint64_t layoutEpoch_ = 1;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchored_{0, 0};
    mutable Vec2 lastRef_{0, 0};
    mutable uint64_t stamp_ = 0;
    mutable bool synced_ = false;
};

}  // namespace engine
