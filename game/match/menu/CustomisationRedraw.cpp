/*
 * Copies the match settings onto the customisation page, one area at a time, with run as the
 * single entry. The player's choices are only read; what gets written back to GameManager are
 * references to the preview fighters and weapon labels, which the touch code reuses. Red's panel
 * is painted only while it is up, Blue's on every run. Both go through paintPanel, which differs
 * by side only in its marker types and arguments.
 */
#include "game/match/menu/CustomisationRedraw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/match/MatchNames.h"
#include "game/match/loadout/WeaponIndex.h"
#include "game/match/menu/ArmeBleu.h"
#include "game/match/menu/ArmeRouge.h"
#include "game/match/menu/MenuObjects.h"
#include "game/match/menu/MenuType.h"
#include "game/match/menu/SkinBleu.h"
#include "game/match/menu/SkinRouge.h"
#include "game/match/settings/GameManager.h"
#include "game/match/settings/map.h"

namespace game {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};

engine::GameObject* firstSpriteObject(engine::Runtime& rt, const char* name) {
    // Several objects may share the name; the first in scene order serves as the preview, and none
    // gives null.
    auto all = MenuObjects::spriteObjects(rt, name);
    return all.empty() ? nullptr : all.front();
}

void tintPreview(engine::GameObject* g, engine::Color c) {
    // Writes only when the colour really changes, and accepts a null object.
    if (engine::SpriteRenderer* s = MenuObjects::sprite(g); s && !(s->color == c)) s->color = c;
}

// The weapon picture, label and accessory of one panel. `Arme` / `Skin` are the side's
// marker types.
template <class Arme, class Skin>
void paintPanel(GameManager& gm, engine::Ref<engine::TextMesh>& label, const char* labelName,
                int weapon, int accessory, engine::Color body) {
    engine::Runtime& rt = gm.runtime();
    engine::GameObject* lg = rt.find(labelName);
    // Looked up again on each redraw, so a missing text clears the stored reference.
    label = lg ? lg->getComponent<engine::TextMesh>() : nullptr;
    auto arms = rt.findObjectsOfType<Arme>(false);
    // Pictures are hidden through their enabled flag, not by deactivating the object. The search
    // above skips inactive objects, so a deactivated picture would not be found by the next
    // redraw.
    for (Arme* a : arms) MenuObjects::setSpriteShown(&a->gameObject(), false);
    for (Arme* a : arms) {
        if (a->num == weapon) MenuObjects::setSpriteShown(&a->gameObject(), true);
    }
    if (label) {
        label->text = WeaponIndex::label(rt, weapon);
        // A size of 0 keeps the current one, normally the kLabelSize that a weapon press has just
        // set.
        if (int size = WeaponIndex::labelSize(rt, weapon)) label->fontSize = size;
        // Also brings back a label that a weapon press made transparent.
        label->color = kWhite;
    }
    auto skins = rt.findObjectsOfType<Skin>(false);
    for (Skin* s : skins) MenuObjects::setSpriteShown(&s->gameObject(), false);
    for (Skin* s : skins) {
        if (s->num != accessory) continue;
        MenuObjects::setSpriteShown(&s->gameObject(), true);
        // Accessory 1 is worn in the body colour.
        if (accessory == 1) tintPreview(&s->gameObject(), body);
    }
}

}  // namespace

void CustomisationRedraw::run(GameManager& gm) {
    handedness(gm);
    arenaPreview(gm);
    indicators(gm);
    outlines(gm);
    // Refreshed on every run, unlike Red's preview, which waits for its panel in rightPanel.
    gm.Skin1 = firstSpriteObject(gm.runtime(), MatchNames::kStickBlue);
    tintPreview(gm.Skin1.get(), gm.skinColor);
    rightPanel(gm);
    leftPanel(gm);
}

void CustomisationRedraw::handedness(GameManager& gm) {
    engine::Runtime& rt = gm.runtime();
    // With two players both flags are false and both hints disappear.
    const bool lefty = gm.OnePlayer && gm.LeftUser;
    const bool righty = gm.OnePlayer && !gm.LeftUser;
    MenuObjects::setActiveAll(rt, MatchNames::kLefty, lefty);
    MenuObjects::setActiveAll(rt, MatchNames::kRighty, righty);
}

void CustomisationRedraw::arenaPreview(GameManager& gm) {
    // Inactive arenas must be included, since the previous redraw switched off all but the
    // matching ones.
    for (map* m : gm.runtime().findObjectsOfType<map>(true)) {
        // Survival ignores the chosen arena and shows the preview numbered -1.
        const bool shown = gm.Survival ? m->MapNum == -1 : m->MapNum == gm.map;
        m->gameObject().setActive(shown);
    }
}

void CustomisationRedraw::indicators(GameManager& gm) {
    engine::Runtime& rt = gm.runtime();
    MenuObjects::setActiveAll(rt, MatchNames::kHealthOn, gm.HealthBar);
    MenuObjects::setActiveAll(rt, MatchNames::kHealthOff, !gm.HealthBar);
    // The shared draw only matters when both sides are random, so otherwise neither its on nor its
    // off indicator is shown.
    const bool bothRandom = gm.weaponB == 0 && gm.weaponR == 0 && !gm.Survival;
    MenuObjects::setActiveAll(rt, MatchNames::kRandomSameOn, bothRandom && gm.RandomSameWeapon);
    MenuObjects::setActiveAll(rt, MatchNames::kRandomSameOff, bothRandom && !gm.RandomSameWeapon);
}

void CustomisationRedraw::outlines(GameManager& gm) {
    engine::Runtime& rt = gm.runtime();
    struct Side {
        const char* name;
        bool on;
        engine::Color body;
    };
    for (Side s : {Side{MatchNames::kOutlineBlue, gm.Outline1, gm.skinColor},
                   Side{MatchNames::kOutlineRed, gm.Outline2, gm.skinColor2}}) {
        for (engine::GameObject* g : MenuObjects::spriteObjects(rt, s.name)) {
            engine::SpriteRenderer* r = MenuObjects::sprite(g);
            if (!r) continue;
            // A disabled outline keeps its old colour; it is repainted on the redraw that enables
            // it. Body colour 6, {0, 0, 0, 1}, equals kBlack and gets a white outline.
            r->setEnabled(s.on);
            // A black fighter would lose a black outline against itself.
            if (s.on) r->color = s.body == kBlack ? kWhite : kBlack;
        }
    }
}

void CustomisationRedraw::rightPanel(GameManager& gm) {
    engine::Runtime& rt = gm.runtime();
    for (MenuType* m : rt.findObjectsOfType<MenuType>(false)) {
        // The search returns active panels of other names too, so the name picks out Red's.
        if (m->gameObject().name != MatchNames::kPlayerRightPanel ||
            !rt.find(MatchNames::kPlayerRightPanel))
            continue;
        if (engine::GameObject* t = rt.find(MatchNames::kTextPlayer2)) {
            if (auto* text = t->getComponent<engine::TextMesh>()) text->text = gm.player2Te;
        }
        if (gm.OnePlayer) {
            // Only switched on here: with two players this step leaves the level button as it
            // stands.
            for (engine::GameObject* level : MenuObjects::spriteObjects(rt, MatchNames::kAiLevel)) {
                if (auto* c = level->getComponent<engine::Collider2D>()) c->setEnabled(true);
                MenuObjects::setSpriteShown(level, true);
            }
        }
        gm.Skin2 = firstSpriteObject(rt, MatchNames::kStickYellow);
        tintPreview(gm.Skin2.get(), gm.skinColor2);
        paintPanel<ArmeRouge, SkinRouge>(gm, gm.WeaponRedText, MatchNames::kTextRedWeapon,
                                         gm.weaponR, gm.AccesorieR, gm.skinColor2);
    }
}

void CustomisationRedraw::leftPanel(GameManager& gm) {
    // No panel check as on the right side; absent labels or pictures are skipped inside
    // paintPanel.
    paintPanel<ArmeBleu, SkinBleu>(gm, gm.WeaponBlueText, MatchNames::kTextBlueWeapon, gm.weaponB,
                                   gm.AccesorieB, gm.skinColor);
}

}  // namespace game
