/*
 * Keeps one set of looked-up objects per scene, so that repeated lookups by name or type seldom
 * need a new search. of() fills it with a single walk the first time it is asked for in a scene,
 * and the accessors then answer from what was recorded. They check an entry before using it and
 * search again when it is missing or destroyed, because objects can be removed or hidden after the
 * walk.
 */
#include "game/match/context/MatchContext.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/combat/CombatNames.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/combat/sticks/RightJoystick.h"
#include "game/match/MatchNames.h"
#include "game/match/settings/GameManager.h"

namespace game {
namespace {

// The objects the walk records: every name a match component looks up by name.
constexpr const char* kWatched[] = {
    MatchNames::kGameManager,    MatchNames::kMainCamera,  MatchNames::kSoundEffect,
    MatchNames::kEndMessage,     MatchNames::kEndTile,     MatchNames::kRate,
    MatchNames::kRateYes,        MatchNames::kRateNo,      CombatNames::kRedController,
    CombatNames::kBlueRoot,      CombatNames::kRedRoot,    CombatNames::kBlueTorso,
    CombatNames::kRedTorso,      CombatNames::kBlueTorso2, CombatNames::kRedTorso2,
    CombatNames::kBlueHead,      CombatNames::kRedHead,    CombatNames::kLeftJoystick,
    CombatNames::kRightJoystick,
};

}  // namespace

MatchContext& MatchContext::of(engine::Runtime& rt) {
    MatchContext& c = rt.scene().attachment<MatchContext>();
    if (!c.resolved_) {
        // Set before resolve, which walks the scene through rt_.
        c.rt_ = &rt;
        c.resolve();
    }
    return c;
}

void MatchContext::resolve() {
    resolved_ = true;
    // Each watched name gets an entry even when no object bears it: the presence of a key is what
    // tells resolve and object() that a name is to be remembered.
    for (const char* n : kWatched) objects_.emplace(n, nullptr);
    // One walk in hierarchy order, hidden objects included: the first object of a name is the
    // one a search would meet first while it is active.
    rt_->forEachObject([&](engine::GameObject& g) {
        if (auto it = objects_.find(g.name); it != objects_.end() && !it->second) it->second = &g;
        if (!left_) left_ = g.getComponent<LeftJoystick>();
        if (!right_) right_ = g.getComponent<RightJoystick>();
        for (barre* b : g.getComponents<barre>()) {
            engine::Ref<barre>& slot = bars_[b->playerOne ? 1 : 0];
            if (!slot) slot = b;
        }
    });
}

// Returns the recorded object only while it is active. If the new search fails the old entry
// stays, so a hidden object is answered from here again once it is shown.
engine::GameObject* MatchContext::object(const char* name) {
    auto it = objects_.find(name);
    if (it == objects_.end()) return rt_->find(name);
    engine::GameObject* g = it->second.get();
    if (g && !g->isDestroyed() && g->activeInHierarchy()) return g;
    // Hidden, gone or not there at the walk: what a search finds now, kept for next time.
    engine::GameObject* found = rt_->find(name);
    if (found) it->second = found;
    return found;
}

engine::GameObject* MatchContext::objectEvenHidden(const char* name) {
    auto it = objects_.find(name);
    if (it != objects_.end()) {
        if (engine::GameObject* g = it->second.get(); g && !g->isDestroyed()) return g;
    }
    engine::GameObject* found = nullptr;
    // The callback cannot end the walk, so the test on found keeps the first match. A hidden
    // object may go into the shared entry because object() checks that it is active before using
    // it.
    rt_->forEachObject([&](engine::GameObject& g) {
        if (!found && !g.isDestroyed() && g.name == name) found = &g;
    });
    if (found && it != objects_.end()) it->second = found;
    return found;
}

engine::GameObject* MatchContext::settingsObject() {
    return object(MatchNames::kGameManager);
}

// Null when either the object or its component is missing, so callers have to check.
GameManager* MatchContext::settings() {
    engine::GameObject* g = settingsObject();
    return g ? g->getComponent<GameManager>() : nullptr;
}

PlayerDirection* MatchContext::redController() {
    engine::GameObject* g = object(CombatNames::kRedController);
    return g ? g->getComponent<PlayerDirection>() : nullptr;
}

barre* MatchContext::bar(bool playerOne) {
    engine::Ref<barre>& slot = bars_[playerOne ? 1 : 0];
    if (!slot || slot->isDestroyed()) {
        // Cleared first, so that a failed search returns null and not the destroyed bar.
        slot = nullptr;
        for (barre* b : rt_->findObjectsOfType<barre>(true)) {
            if (b->playerOne == playerOne) {
                slot = b;
                break;
            }
        }
    }
    return slot.get();
}

LeftJoystick* MatchContext::leftJoystick() {
    // Hidden sticks are searched too, since GameBegin may have switched one off.
    if (!left_ || left_->isDestroyed()) left_ = rt_->findObjectOfType<LeftJoystick>(true);
    return left_.get();
}

RightJoystick* MatchContext::rightJoystick() {
    if (!right_ || right_->isDestroyed()) right_ = rt_->findObjectOfType<RightJoystick>(true);
    return right_.get();
}

engine::AudioSource* MatchContext::sourceOn(const char* name) {
    engine::GameObject* g = object(name);
    return g ? g->getComponent<engine::AudioSource>() : nullptr;
}

}  // namespace game
