/*
 * Works out which accessories are unlocked and drives the two lock icons in the menu. start finds
 * the GameManager, whose SkinNumber is a bit mask of owned prizes. SkinCheck then gathers the
 * accessories and marks the owned ones, and LockDisplay repeatedly reads those marks. Without a
 * GameManager both do nothing.
 */
#include "game/economy/skins/SkinManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/menu/MenuObjects.h"
#include "game/match/menu/SkinBleu.h"
#include "game/match/menu/SkinRouge.h"
#include "game/match/settings/GameManager.h"

namespace game {

void SkinManager::describe(engine::Fields<SkinManager>& f) {
    f.field("skinB", &SkinManager::skinB)
        .field("skinR", &SkinManager::skinR)
        .field("Gmanaj", &SkinManager::Gmanaj)
        .field("SkinMaskNumber", &SkinManager::SkinMaskNumber)
        .field("limitNumber", &SkinManager::limitNumber)
        .field("SkinAssetNumber", &SkinManager::SkinAssetNumber)
        .field("VerrouBleu", &SkinManager::VerrouBleu)
        .field("VerrouRouge", &SkinManager::VerrouRouge)
        .method("SkinCheck", &SkinManager::SkinCheck)
        .method("LockDisplay", &SkinManager::LockDisplay);
}

void SkinManager::start() {
    engine::GameObject* g = MatchContext::of(runtime()).settingsObject();
    Gmanaj = g ? g->getComponent<GameManager>() : nullptr;
    // SkinCheck comes first because LockDisplay walks the lists it fills. Both are scheduled by
    // name, so these strings must match the names registered in describe.
    invoke("SkinCheck", 0.1f);
    invokeRepeating("LockDisplay", 0.2f, 0.2f);
}

int SkinManager::highestPowerOfTwo(int mask, int previous) {
    if (mask <= 0) return previous;
    // Comparing with mask / 2 keeps the doubling from overflowing near the top of int. For a mask
    // of 13 the half is 6, so p goes 1, 2, 4, 8 and stops at 8.
    int p = 1;
    while (p <= mask / 2) p *= 2;
    return p;
}

bool SkinManager::owns(int mask, int unlockNum) {
    // The range test comes before the shift, since a negative or too large shift count is
    // undefined. A mask of 13 (binary 1101) owns bits 0, 2 and 3 but not 1.
    return unlockNum >= 0 && unlockNum <= 30 && ((mask >> unlockNum) & 1) != 0;
}

void SkinManager::SkinCheck() {
    if (!Gmanaj) return;
    SkinMaskNumber = Gmanaj->SkinNumber;
    engine::Runtime& rt = runtime();
    // Emptied first, so that another call does not list accessories twice.
    skinB.clear();
    skinR.clear();
    for (SkinBleu* s : rt.findObjectsOfType<SkinBleu>(true)) skinB.push_back(s);
    for (SkinRouge* s : rt.findObjectsOfType<SkinRouge>(true)) skinR.push_back(s);
    limitNumber = highestPowerOfTwo(SkinMaskNumber, limitNumber);
    // Each list over its own length: the two sides need not carry the same number of
    // accessories. Never locks again what was unlocked.
    for (size_t i = 0; i < skinB.size(); ++i) {
        SkinAssetNumber = static_cast<int>(i);
        if (SkinBleu* s = skinB[i].get(); s && owns(SkinMaskNumber, s->UnlockNum))
            s->Accessible = true;
    }
    for (size_t i = 0; i < skinR.size(); ++i) {
        SkinAssetNumber = static_cast<int>(i);
        if (SkinRouge* s = skinR[i].get(); s && owns(SkinMaskNumber, s->UnlockNum))
            s->Accessible = true;
    }
}

void SkinManager::LockDisplay() {
    if (!Gmanaj) return;
    // Set on every run, even when the customise screen is closed and the icons are left alone.
    Gmanaj->ResetMenuScreen = true;
    if (!Gmanaj->CharCustomize) return;
    // Only an accessory that is shown and active touches the icon. If several are, the last in the
    // list decides; if none is, the icon keeps its state.
    for (auto& ref : skinB) {
        SkinBleu* s = ref.get();
        if (s && VerrouBleu && MenuObjects::spriteShown(&s->gameObject()) &&
            s->gameObject().activeInHierarchy()) {
            VerrouBleu->setActive(!s->Accessible);
        }
    }
    for (auto& ref : skinR) {
        SkinRouge* s = ref.get();
        if (s && VerrouRouge && MenuObjects::spriteShown(&s->gameObject()) &&
            s->gameObject().activeInHierarchy()) {
            VerrouRouge->setActive(!s->Accessible);
        }
    }
}

}  // namespace game
