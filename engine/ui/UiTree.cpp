#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace engine::uitree {

std::vector<Canvas*> drawOrder(const std::vector<Canvas*>& canvases) {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases) {
        if (c->isRoot()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

SDL_Rect pixelBounds(const GameObject& obj, const Canvas& canvas, Vec2 screen) {
    auto* rt = obj.getComponent<RectTransform>();
    if (!rt) return {0, 0, 0, 0};
    Vec3 corners[4];
    rt->getWorldCorners(corners);
    Affine2 m = canvas.worldToPixels(screen);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& c : corners) {
        Vec2 p = m.apply(c.xy());
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

namespace {

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) r = {a.x, a.y, 0, 0};
    return r;
}

void walk(const GameObject& g, const Canvas& canvas, Vec2 screen, bool clipped, SDL_Rect clip,
          std::vector<UiElement>& out) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components()) {
        auto* gr = componentCast<Graphic>(c.get());
        if (gr && gr->enabled()) out.push_back({gr, &canvas, clipped, clip});
    }
    if (auto* sv = g.getComponent<ScrollView>(); sv && sv->enabled() && sv->clipContent) {
        SDL_Rect mine = pixelBounds(g, canvas, screen);
        clip = clipped ? intersect(clip, mine) : mine;
        clipped = true;
    }
    for (Transform* ch : g.transform().children())
        walk(ch->gameObject(), canvas, screen, clipped, clip, out);
}

}  // namespace

void collect(const Canvas& canvas, Vec2 screen, std::vector<UiElement>& out) {
    walk(canvas.gameObject(), canvas, screen, false, SDL_Rect{}, out);
}

}  // namespace engine::uitree

namespace engine {

std::optional<ScreenRect> rectOnScreen(const GameObject& obj) {
    Canvas* canvas = Canvas::rootCanvasOf(obj);
    auto* rt = obj.getComponent<RectTransform>();
    if (!canvas || !rt) return std::nullopt;
    canvas->layout();
    Vec2 screen = canvas->screenSize();
    Vec3 corners[4];
    rt->getWorldCorners(corners);
    Affine2 m = canvas->worldToPixels(screen);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& c : corners) {
        Vec2 p = m.apply(c.xy());
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
