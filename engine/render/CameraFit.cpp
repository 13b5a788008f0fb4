#include "engine/render/CameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraFit::describe(Fields<CameraFit>& f) {
    f.field("landscapeView", &CameraFit::landscapeView)
        .field("portraitView", &CameraFit::portraitView);
}

float CameraFit::sizeFor(Vec2 view, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return view.y * 0.5f;
    const float aspect = screen.x / screen.y;
    return std::max(view.y * 0.5f, view.x * 0.5f / aspect);
}

Vec2 CameraFit::viewFor(Vec2 screen) const {
    const bool portrait = screen.y > screen.x;
    const bool hasPortrait = portraitView.x > 0 && portraitView.y > 0;
    return portrait && hasPortrait ? portraitView : landscapeView;
}

void CameraFit::fit() {
    auto* cam = gameObject().getComponent<Camera>();
    if (!cam) return;
    const Vec2 screen = cam->screenSize();
    const Vec2 view = viewFor(screen);
    if (view.x <= 0 || view.y <= 0) return;
    cam->orthographicSize = sizeFor(view, screen);
}

// Fitted when the scene starts, so everything created with it sees the final view, and again
// every frame, since a window may be resized or turned at any time.
void CameraFit::awake() {
    fit();
}

void CameraFit::update() {
    fit();
}

}  // namespace engine
