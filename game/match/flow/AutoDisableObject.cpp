/*
 * Deactivates the parent object when DisableParent is called, directly or through its registered
 * name; an object without a parent changes nothing.
 */
#include "game/match/flow/AutoDisableObject.h"

#include "engine/core/GameObject.h"

namespace game {

void AutoDisableObject::describe(engine::Fields<AutoDisableObject>& f) {
    f.method("DisableParent", &AutoDisableObject::DisableParent);
}

void AutoDisableObject::DisableParent() {
    if (engine::GameObject* p = gameObject().parentObject()) p->setActive(false);
}

}  // namespace game
