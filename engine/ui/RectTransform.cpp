#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Affine2.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform::RectTransform() {
    invalidateLayouts();
}
RectTransform::~RectTransform() {
    invalidateLayouts();
}

void RectTransform::describe(Fields<RectTransform>& f) {
    f.property("anchoredPosition", &RectTransform::anchoredPosition,
               &RectTransform::setAnchoredPosition)
        .property("size", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot);
}

bool RectTransform::drivenByCanvas() const {
    if (!attached()) return false;
    auto* c = gameObject().getComponent<Canvas>();
    return c && c->isRoot();
}

std::optional<UiRect> RectTransform::parentRect() const {
    if (!attached()) return std::nullopt;
    GameObject* parent = gameObject().parentObject();
    if (!parent) return std::nullopt;
    if (auto* r = parent->getComponent<RectTransform>()) return r->rect();
    if (auto* c = parent->getComponent<Canvas>()) return c->localRect(c->screenSize());
    return std::nullopt;
}

UiRect RectTransform::rect() const {
    if (drivenByCanvas()) {
        const Canvas* c = gameObject().getComponent<Canvas>();
        return c->localRect(c->screenSize());
    }
    Vec2 size = sizeDelta_;
    if (auto pr = parentRect()) {
        size.x += pr->width * (anchorMax_.x - anchorMin_.x);
        size.y += pr->height * (anchorMax_.y - anchorMin_.y);
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference() const {
    auto pr = parentRect();
    if (!pr) return {0, 0};
    Vec2 lo{pr->x + pr->width * anchorMin_.x, pr->y + pr->height * anchorMin_.y};
    Vec2 hi{pr->x + pr->width * anchorMax_.x, pr->y + pr->height * anchorMax_.y};
    return {lerp(lo.x, hi.x, pivot_.x), lerp(lo.y, hi.y, pivot_.y)};
}

// Reads a move made through the Transform back into the anchored position. The reference
// point used is the one the position was last laid out with, so a parent that changed size
// since does not skew the reading.
void RectTransform::sync() const {
    if (!attached()) return;
    const Transform& t = transform();
    if (!synced_) {
        synced_ = true;
        lastRef_ = anchorReference();
        anchored_ = t.localPosition().xy() - lastRef_;
        stamp_ = t.changeStamp();
        return;
    }
    if (t.changeStamp() != stamp_) {
        anchored_ = t.localPosition().xy() - lastRef_;
        stamp_ = t.changeStamp();
    }
}

Vec2 RectTransform::anchoredPosition() const {
    sync();
    return anchored_;
}

void RectTransform::applyLayout(bool recursive) {
    if (!attached()) return;
    sync();
    if (!drivenByCanvas()) {
        Vec2 ref = anchorReference();
        Transform& t = transform();
        Vec3 lp = t.localPosition();
        Vec2 want = ref + anchored_;
        if (std::fabs(lp.x - want.x) > 1e-5f || std::fabs(lp.y - want.y) > 1e-5f) {
            t.setLocalPosition({want.x, want.y, lp.z});
        }
        lastRef_ = ref;
        stamp_ = t.changeStamp();
    }
    if (recursive) layoutChildren();
}

void RectTransform::layoutChildren() {
    for (Transform* ch : transform().children()) {
        if (auto* r = ch->gameObject().getComponent<RectTransform>()) r->applyLayout(true);
    }
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    sync();
    anchored_ = v;
    applyLayout(false);
}

void RectTransform::setSizeDelta(Vec2 v) {
    sync();
    sizeDelta_ = v;
    applyLayout(true);
}

void RectTransform::setAnchorMin(Vec2 v) {
    sync();
    anchorMin_ = v;
    applyLayout(true);
}

void RectTransform::setAnchorMax(Vec2 v) {
    sync();
    anchorMax_ = v;
    applyLayout(true);
}

void RectTransform::setPivot(Vec2 v) {
    sync();
    pivot_ = v;
    applyLayout(true);
}

void RectTransform::awake() {
    applyLayout(false);
}

void RectTransform::getWorldCorners(Vec3 out[4]) const {
    UiRect r = rect();
    Affine2 m = attached() ? worldMatrix(transform()) : Affine2{};
    float z = attached() ? transform().position().z : 0;
    Vec2 c[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        Vec2 w = m.apply(c[i]);
        out[i] = {w.x, w.y, z};
    }
}

bool RectTransform::screenPointToLocalPoint(Vec2 screen, const Camera* camera, Vec2& local) const {
    if (!attached()) return false;
    Vec2 world = camera ? camera->screenToWorld(screen).xy() : screen;
    Affine2 m = worldMatrix(transform());
    if (std::fabs(m.determinant()) < 1e-12f) return false;
    local = m.inverse().apply(world);
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen, const Camera* camera) const {
    Vec2 local;
    return screenPointToLocalPoint(screen, camera, local) && rect().contains(local);
}

}  // namespace engine
