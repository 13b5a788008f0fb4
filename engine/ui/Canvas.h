#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Affine2.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Camera;

// expand: the whole reference rectangle fits inside the screen (the canvas grows along the
// screen's longer side instead of cutting the reference off), so elements anchored anywhere in
// the reference stay on screen at every aspect.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };
inline const std::vector<std::pair<const char*, int>>& enumNames(CanvasScaleMode) {
    static const std::vector<std::pair<const char*, int>> n = {
        {"constantPixelSize", 0}, {"scaleWithScreenSize", 1}, {"expand", 2}};
    return n;
}

// The root of a UI tree. A screen-space canvas covers the window: one canvas unit is
// `scale()` pixels, chosen from the reference resolution (by default 1920x1080, matching width
// and height half each, so a layout made for a landscape phone fits any window), and the
// world position of an element is its position in pixels from the bottom-left. With a
// `worldCamera` the canvas is laid over that camera's view instead: positions are world units
// and drawing goes through the camera. UI draws after the world, in canvas sortingOrder.
class Canvas : public Component {
public:
    Ref<Camera> worldCamera;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    // A landscape reference is turned to portrait on a portrait screen (and the reverse), so
    // a phone held upright keeps readable elements instead of a thin landscape strip.
    bool followOrientation = false;
    float scaleFactor = 1;  // for constantPixelSize
    int sortingOrder = 0;
    float planeDistance = 10;

    static void describe(Fields<Canvas>& f);

    // Pixels per canvas unit for a screen of this size.
    float scale(Vec2 screen) const;
    // The reference resolution as used for this screen (turned when followOrientation asks).
    Vec2 referenceFor(Vec2 screen) const;
    // The canvas rectangle in canvas units, centred on the canvas object.
    Vec2 canvasSize(Vec2 screen) const;
    UiRect localRect(Vec2 screen) const;
    Vec2 screenSize() const;
    // The camera pointer events on this canvas are measured with (null: screen space).
    const Camera* eventCamera() const;
    // Canvas world space (what the elements' transforms hold) to SDL pixels.
    Affine2 worldToPixels(Vec2 screen) const;
    // Places the canvas object and lays out every element below it (again only when the
    // canvas changed size or the UI changed shape since the last time: see RectTransform).
    void layout();
    bool isRoot() const;
    // The outermost canvas above (or on) an object; null outside any canvas.
    static Canvas* rootCanvasOf(const GameObject& obj);

    Canvas();
    ~Canvas() override;
    void onEnable() override;
    void onParentChanged() override;

private:
    friend class RenderRegistry;
    bool registered_ = false;
    uint64_t laidOutEpoch_ = 0;
    Vec2 laidOutSize_{-1, -1};
};

}  // namespace engine
