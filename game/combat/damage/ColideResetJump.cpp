#include "game/combat/damage/ColideResetJump.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/DuelLayers.h"

namespace game {

namespace {
constexpr float kGrowth = 1.3f;

bool hasBody(const engine::GameObject* g) {
    return g && g->getComponent<engine::Rigidbody2D>() != nullptr;
}

// The object holding the whole fighter of a touched body: the parent of the outermost body in
// the chain of bodies above it. A weapon's head hangs under its handle's body, and its parent
// is the weapon, not the fighter; a plain body part's parent is the fighter.
engine::GameObject* fighterOf(engine::GameObject& touched) {
    engine::GameObject* outer = &touched;
    while (hasBody(outer->parentObject())) outer = outer->parentObject();
    engine::GameObject* fighter = outer->parentObject();
    return fighter ? fighter : outer;
}

// True when a body above `g`, up to `fighter` itself, already carries the growth.
bool underGrownBody(const engine::GameObject& g, const engine::GameObject& fighter) {
    if (&g == &fighter) return false;
    for (const engine::GameObject* p = g.parentObject(); p; p = p->parentObject()) {
        if (hasBody(p)) return true;
        if (p == &fighter) break;
    }
    return false;
}
}  // namespace

void ColideResetJump::describe(engine::Fields<ColideResetJump>& f) {
    f.field("mutation", &ColideResetJump::mutation).field("Stickman", &ColideResetJump::Stickman);
}

void ColideResetJump::onTriggerEnter(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    engine::GameObject& touched = body ? body->gameObject() : other.gameObject();
    const int layer = touched.layer();
    // The rule as the pick-up has always had it: the Blue weapon layer or a Red-side body.
    if ((layer != DuelLayers::BlueWeapon && layer != DuelLayers::RedBody) || !mutation) return;
    mutation = false;
    Stickman = &touched;
    gameObject().setActive(false);
    engine::GameObject* fighter = fighterOf(touched);
    // Every body grows once in world size: a body under another body's object already grows
    // with it, and scaling it again would make it 1.69 times bigger.
    for (engine::Rigidbody2D* rb : fighter->getComponentsInChildren<engine::Rigidbody2D>(true)) {
        if (underGrownBody(rb->gameObject(), *fighter)) continue;
        engine::Transform& t = rb->transform();
        const engine::Vec3 s = t.localScale();
        t.setLocalScale({s.x * kGrowth, s.y * kGrowth, s.z});
    }
}

}  // namespace game
