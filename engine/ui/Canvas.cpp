#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::describe(Fields<Canvas>& f) {
    f.field("worldCamera", &Canvas::worldCamera)
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("followOrientation", &Canvas::followOrientation)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("planeDistance", &Canvas::planeDistance);
}

Vec2 Canvas::screenSize() const {
    if (!type()) return {1280, 720};
    const Input& in = runtime().input();
    return {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
}

Vec2 Canvas::referenceFor(Vec2 screen) const {
    Vec2 ref = referenceResolution;
    if (followOrientation && (screen.x < screen.y) != (ref.x < ref.y)) std::swap(ref.x, ref.y);
    return ref;
}

float Canvas::scale(Vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 1e-4f ? scaleFactor : 1e-4f;
    const Vec2 ref = referenceFor(screen);
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (scaleMode == CanvasScaleMode::Expand) return std::min(screen.x / ref.x, screen.y / ref.y);
    // Blend in log space, so matching half-way between a wide and a tall screen is symmetric.
    float lw = std::log2(screen.x / ref.x);
    float lh = std::log2(screen.y / ref.y);
    return std::pow(2.0f, lerp(lw, lh, clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::canvasSize(Vec2 screen) const {
    float s = scale(screen);
    return {screen.x / s, screen.y / s};
}

UiRect Canvas::localRect(Vec2 screen) const {
    Vec2 sz = canvasSize(screen);
    return {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
}

const Camera* Canvas::eventCamera() const {
    return worldCamera.get();
}

Affine2 Canvas::worldToPixels(Vec2 screen) const {
    if (const Camera* cam = worldCamera.get()) return cam->worldToPixels(screen);
    return Affine2{1, 0, 0, -1, 0, screen.y};
}

bool Canvas::isRoot() const {
    for (GameObject* g = gameObject().parentObject(); g; g = g->parentObject()) {
        if (g->getComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvasOf(const GameObject& obj) {
    Canvas* found = nullptr;
    for (const GameObject* g = &obj; g; g = g->parentObject()) {
        if (auto* c = g->getComponent<Canvas>()) found = c;
    }
    return found;
}

void Canvas::layout() {
    if (!type() || !isRoot()) return;
    Vec2 screen = screenSize();
    float s = scale(screen);
    Vec3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
    float rot = 0;
    float unit = s;  // world units per canvas unit
    if (const Camera* cam = worldCamera.get()) {
        Vec3 cp = cam->transform().position();
        pos = {cp.x, cp.y, cp.z + planeDistance};
        rot = cam->transform().rotation();
        unit = s * 2 * cam->orthographicSize / (screen.y > 0 ? screen.y : 1);
    }
    Transform& t = transform();
    // World values: a canvas ignores where its parent object is (the match settings object
    // carries its canvas from scene to scene).
    Vec3 ps = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
    Vec3 ls{ps.x != 0 ? unit / ps.x : unit, ps.y != 0 ? unit / ps.y : unit, 1};
    Vec3 cur = t.position();
    if (std::fabs(cur.x - pos.x) > 1e-5f || std::fabs(cur.y - pos.y) > 1e-5f ||
        std::fabs(cur.z - pos.z) > 1e-5f) {
        t.setPosition(pos);
    }
    if (std::fabs(t.rotation() - rot) > 1e-5f) t.setRotation(rot);
    Vec3 cs = t.localScale();
    if (std::fabs(cs.x - ls.x) > 1e-7f || std::fabs(cs.y - ls.y) > 1e-7f) t.setLocalScale(ls);
    Vec2 size = canvasSize(screen);
    if (auto* rt = gameObject().getComponent<RectTransform>()) {
        if (!(rt->sizeDelta() == size)) rt->setSizeDelta(size);
    }
    // Elements hold where the last pass put them (a move through their Transform is read back
    // into their anchored position, so a second pass over the same rectangles changes
    // nothing): the pass is needed only for a new size or a changed UI.
    if (laidOutEpoch_ == RectTransform::layoutEpoch() && laidOutSize_ == size) return;
    laidOutEpoch_ = RectTransform::layoutEpoch();
    laidOutSize_ = size;
    for (Transform* ch : t.children()) {
        if (auto* r = ch->gameObject().getComponent<RectTransform>()) r->applyLayout(true);
    }
}

Canvas::Canvas() {
    RectTransform::invalidateLayouts();
}
Canvas::~Canvas() {
    RectTransform::invalidateLayouts();
}

void Canvas::onParentChanged() {
    RectTransform::invalidateLayouts();
}

void Canvas::onEnable() {
    RectTransform::invalidateLayouts();
    if (registered_) return;
    if (auto* p = runtime().module<Presentation>()) {
        p->registry().add(this);
        registered_ = true;
    }
}

}  // namespace engine
