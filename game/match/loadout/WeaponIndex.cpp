/*
 * Answers label, font size and range questions from the shared catalogue, handling index 0 apart
 * only for the label.
 */
#include "game/match/loadout/WeaponIndex.h"

#include "game/match/loadout/WeaponCatalogue.h"

namespace game {

int WeaponIndex::count(engine::Runtime& rt) {
    return WeaponCatalogue::of(rt).count();
}

const std::string& WeaponIndex::label(engine::Runtime& rt, int index) {
    // Static because the function returns a reference, which would dangle on a local string.
    static const std::string none;
    const WeaponCatalogue& cat = WeaponCatalogue::of(rt);
    if (index == kRandom) return cat.randomLabel();
    const WeaponEntry* e = cat.byIndex(index);
    return e ? e->label : none;
}

int WeaponIndex::labelSize(engine::Runtime& rt, int index) {
    const WeaponEntry* e = WeaponCatalogue::of(rt).byIndex(index);
    return e ? e->labelSize : 0;
}

}  // namespace game
