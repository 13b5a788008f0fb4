#include "game/combat/damage/CharracterManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/CombatNames.h"

namespace game {

void CharracterManager::describe(engine::Fields<CharracterManager>& f) {
    f.field("sprS", &CharracterManager::sprS)
        .field("headpref", &CharracterManager::headpref)
        .field("head", &CharracterManager::head);
}

void CharracterManager::awake() {
    head = gameObject().findChild(CombatNames::kHeadLook);
}

engine::GameObject* CharracterManager::createCharractor(int index) {
    if (!headpref || !head) return nullptr;
    if (index < 0 || index >= static_cast<int>(sprS.size())) {
        engine::Log::error(gameObject().path() + ": no head look " + std::to_string(index));
        return nullptr;
    }
    engine::GameObject* g = runtime().instantiate(*headpref, head.get());
    g->transform().setLocalPosition({0, 0, 0});
    if (auto* s = g->getComponent<engine::SpriteRenderer>()) s->setSprite(sprS[index]);
    return g;
}

}  // namespace game
