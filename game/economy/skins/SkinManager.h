#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

class GameManager;
class SkinBleu;
class SkinRouge;

// Shows in the duel menu whether the accessory each fighter wears is unlocked: it marks
// every accessory whose prize bit is owned as accessible, then five times a second shows a
// side's lock icon exactly while that side wears a locked one.
class SkinManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<SkinBleu>> skinB;
    std::vector<engine::Ref<SkinRouge>> skinR;
    engine::Ref<GameManager> Gmanaj;
    int SkinMaskNumber = 0;
    int limitNumber = 0;  // the highest power of two not above the mask
    int SkinAssetNumber = 0;
    engine::Ref<engine::GameObject> VerrouBleu;
    engine::Ref<engine::GameObject> VerrouRouge;

    static void describe(engine::Fields<SkinManager>& f);
    void start() override;

    void SkinCheck();
    void LockDisplay();

    // Highest power of two that is not above `mask`; `previous` for a mask of 0 or less.
    static int highestPowerOfTwo(int mask, int previous);
    // Whether prize bit `unlockNum` is in `mask` (bits outside 0..30 never are).
    static bool owns(int mask, int unlockNum);
};

}  // namespace game
