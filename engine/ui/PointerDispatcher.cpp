#include "engine/ui/PointerDispatcher.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<PointerHandler*> handlersOf(GameObject* g) {
    std::vector<PointerHandler*> out;
    if (!g || !g->activeInHierarchy()) return out;
    for (auto& c : g->components()) {
        if (!c->enabled()) continue;
        if (auto* h = componentCast<PointerHandler>(c.get())) out.push_back(h);
    }
    return out;
}

// From the hit object up through its parents, the first that has a handler wanting it.
GameObject* findTarget(GameObject* hit, bool drag) {
    for (GameObject* g = hit; g; g = g->parentObject()) {
        for (PointerHandler* h : handlersOf(g)) {
            if (drag ? h->wantsDrag() : h->wantsPress()) return g;
        }
    }
    return nullptr;
}

bool isSelfOrBelow(const GameObject* g, const GameObject* root) {
    for (; g; g = g->parentObject()) {
        if (g == root) return true;
    }
    return false;
}

}  // namespace

PointerDispatcher::Hit PointerDispatcher::raycast(const std::vector<Canvas*>& order, Vec2 screen,
                                                  Vec2 screenSize) const {
    std::vector<UiElement> elements;
    Vec2 px{screen.x, screenSize.y - screen.y};
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        elements.clear();
        uitree::collect(**it, screenSize, elements);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->raycastTarget) continue;
            if (e->clipped) {
                SDL_Point p{static_cast<int>(px.x), static_cast<int>(px.y)};
                if (!SDL_PointInRect(&p, &e->clip)) continue;
            }
            RectTransform* rt = g->rectTransform();
            if (rt && rt->containsScreenPoint(screen, (*it)->eventCamera())) {
                return {&g->gameObject(), *it};
            }
        }
    }
    return {};
}

void PointerDispatcher::press(int id, Vec2 pos) {
    if (pointers_.count(id)) release(id, pointers_[id].lastPos);
    Hit hit = raycast(*canvases_, pos, screen_);
    Pointer p;
    p.pressPos = p.lastPos = pos;
    if (hit.object) {
        p.press = findTarget(hit.object, false);
        p.drag = findTarget(hit.object, true);
        p.camera = const_cast<Camera*>(hit.canvas->eventCamera());
    }
    pointers_[id] = p;
    PointerEvent e;
    e.pointerId = id;
    e.position = e.pressPosition = pos;
    e.pressEventCamera = p.camera.get();
    e.pressedObject = p.press.get();
    for (PointerHandler* h : handlersOf(p.press.get())) {
        if (h->wantsPress()) h->onPointerDown(e);
    }
}

void PointerDispatcher::move(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    Vec2 delta = pos - p.lastPos;
    if (delta.x == 0 && delta.y == 0) return;
    p.lastPos = pos;
    if (p.drag.get() != p.press.get() && Vec2::distance(pos, p.pressPos) > kClickSlop)
        p.eligible = false;
    PointerEvent e;
    e.pointerId = id;
    e.position = pos;
    e.pressPosition = p.pressPos;
    e.delta = delta;
    e.pressEventCamera = p.camera.get();
    e.pressedObject = p.press.get();
    for (PointerHandler* h : handlersOf(p.drag.get())) {
        if (h->wantsDrag()) h->onPointerDrag(e);
    }
}

void PointerDispatcher::release(int id, Vec2 pos) {
    move(id, pos);
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    PointerEvent e;
    e.pointerId = id;
    e.position = pos;
    e.pressPosition = p.pressPos;
    e.pressEventCamera = p.camera.get();
    e.pressedObject = p.press.get();
    e.eligibleForClick = p.eligible;
    Hit hit = raycast(*canvases_, pos, screen_);
    e.overPressed = p.press && hit.object && isSelfOrBelow(hit.object, p.press.get());
    for (PointerHandler* h : handlersOf(p.press.get())) h->onPointerUp(e);
    if (p.drag && p.drag.get() != p.press.get()) {
        for (PointerHandler* h : handlersOf(p.drag.get())) {
            if (h->wantsDrag()) h->onPointerUp(e);
        }
    }
}

void PointerDispatcher::dispatch(const Input& in, const std::vector<Canvas*>& order, Vec2 screen) {
    canvases_ = &order;
    screen_ = screen;
    constexpr int kMouse = -1;
    Vec2 mouse = in.mousePosition();
    if (in.getMouseButtonDown(0)) press(kMouse, mouse);
    if (pointers_.count(kMouse)) move(kMouse, mouse);
    if (in.getMouseButtonUp(0) || (pointers_.count(kMouse) && !in.getMouseButton(0)))
        release(kMouse, mouse);

    std::set<int> seen;
    for (const Touch& t : in.touches()) {
        seen.insert(t.fingerId);
        bool known = pointers_.count(t.fingerId) > 0;
        switch (t.phase) {
            case TouchPhase::Began:
                press(t.fingerId, t.position - t.deltaPosition);
                move(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!known) press(t.fingerId, t.position);
                move(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                if (!known) press(t.fingerId, t.position - t.deltaPosition);
                release(t.fingerId, t.position);
                break;
        }
    }
    // A finger that vanished without an end (a cancelled touch) lets go where it was.
    std::vector<int> gone;
    for (auto& [id, p] : pointers_) {
        if (id != kMouse && !seen.count(id)) gone.push_back(id);
    }
    for (int id : gone) release(id, pointers_[id].lastPos);
    canvases_ = nullptr;
}

bool PointerDispatcher::pressedOnUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.press;
}

}  // namespace engine
