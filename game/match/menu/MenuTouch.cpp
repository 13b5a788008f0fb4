/*
 * Applies a touch on a menu object to the match settings. dispatch compares the object's name and
 * tag with the known buttons and either changes a setting directly, calls a GameManager handler,
 * or goes through weaponStep or colourStep. Rows that change what the page shows set
 * ResetMenuScreen to ask for a redraw, and some also update the scene at once. The stepping
 * choices share wrapStep, so they run in a circle.
 */
#include "game/match/menu/MenuTouch.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/match/MatchNames.h"
#include "game/match/loadout/WeaponIndex.h"
#include "game/match/menu/BodyColours.h"
#include "game/match/menu/MenuObjects.h"
#include "game/match/settings/GameManager.h"
#include "game/services/ads/MyAdsManager.h"

namespace game {
namespace {

// Steps `v` by delta inside 0..last, wrapping at both ends.
int wrapStep(int v, int delta, int last) {
    v += delta;
    // With last = 31, 31 + 1 gives 0 and 0 - 1 gives 31. A larger step is not carried over: it
    // lands on the end value.
    if (v > last) return 0;
    if (v < 0) return last;
    return v;
}

engine::TextMesh* textNamed(engine::Runtime& rt, const char* name) {
    engine::GameObject* g = rt.find(name);
    return g ? g->getComponent<engine::TextMesh>() : nullptr;
}

}  // namespace

void MenuTouch::dispatch(GameManager& gm, engine::GameObject& hit) {
    engine::Runtime& rt = gm.runtime();
    // Copied: a row may rename nothing, but it may destroy or deactivate what was hit.
    const std::string name = hit.name;
    const std::string tag = hit.tag;
    auto is = [&](const char* n) { return name == n; };

    // The rows are separate tests, not an else chain, so one touch can match a name row and a tag
    // row.
    if (is(MatchNames::kHeart1) || is(MatchNames::kHeart2)) {
        // In survival the press still asks for a redraw but leaves the health bar setting alone.
        gm.ResetMenuScreen = true;
        if (!gm.Survival) {
            gm.HealthBar = !gm.HealthBar;
            gm.click(gm.clickSound, 0.2f);
            MenuObjects::setActiveAll(rt, MatchNames::kHealthOn, gm.HealthBar);
            MenuObjects::setActiveAll(rt, MatchNames::kHealthOff, !gm.HealthBar);
        }
    }
    if (is(MatchNames::kAiLevel)) {
        gm.ResetMenuScreen = true;
        // Levels run 1 to 9, so 9 goes back to 1; wrapStep would go back to 0.
        gm.AiLevel = gm.AiLevel == 9 ? 1 : gm.AiLevel + 1;
        if (auto* s = MenuObjects::sourceOn(rt, MatchNames::kMainCamera); s && gm.clickSound) {
            s->playOneShot(gm.clickSound, 1.0f);
        }
        // Kept in the settings as well as in the text, because the redraw writes player2Te into
        // the label again.
        gm.player2Te = "电脑Lv" + std::to_string(gm.AiLevel);
        if (engine::TextMesh* t = textNamed(rt, MatchNames::kTextPlayer2)) t->text = gm.player2Te;
    }
    if (is(MatchNames::kFeedbackButton)) MyAdsManager::instance().showFeedback();
    if (is(MatchNames::kAcceptConsent)) gm.AcceptGDPR();
    if (is(MatchNames::kRefuseConsent)) gm.RefuseGDPR();
    if (is(MatchNames::kPrivacyButton)) gm.PrivacyButton_OnClicked();
    if (is(MatchNames::kOutlineBlue)) {
        gm.ResetMenuScreen = true;
        gm.Outline1 = !gm.Outline1;
        gm.click(gm.clickSound, 0.2f);
    }
    if (is(MatchNames::kOutlineRed)) {
        gm.ResetMenuScreen = true;
        gm.Outline2 = !gm.Outline2;
        gm.click(gm.clickSound, 0.2f);
    }
    if (is(MatchNames::kRandomSameButton)) {
        gm.ResetMenuScreen = true;
        gm.RandomSameWeapon = !gm.RandomSameWeapon;
        gm.click(gm.clickSound, 0.2f);
    }
    if (is(MatchNames::kLeftHandedOption)) {
        gm.ResetMenuScreen = true;
        gm.LeftUser = !gm.LeftUser;
        gm.click(gm.clickSound, 0.2f);
    }
    if ((is(MatchNames::kMapNext) || is(MatchNames::kMapPrevious)) && !gm.Survival) {
        gm.adDraw();
        gm.ResetMenuScreen = true;
        // Only the two map buttons get here, so whatever is not next is previous. Arenas run 0 to
        // 31.
        gm.map = wrapStep(gm.map, is(MatchNames::kMapNext) ? 1 : -1, 31);
        gm.click(gm.clickSound, 0.2f);
    }
    if (is(MatchNames::kAccessoryBlueNext) || is(MatchNames::kAccessoryBluePrevious) ||
        is(MatchNames::kAccessoryRedNext) || is(MatchNames::kAccessoryRedPrevious)) {
        gm.adDraw();
        gm.ResetMenuScreen = true;
        gm.click(gm.clickSound, 0.2f);
        // Direction and side are read from the button's name: a final '+' steps up, and 'B' as the
        // seventh character means Blue. The four names must keep this form, or the wrong side or
        // direction is changed.
        const int delta = name.back() == '+' ? 1 : -1;
        int& acc = name[6] == 'B' ? gm.AccesorieB : gm.AccesorieR;
        // acc refers to the setting itself, so this stores the step; accessories run 0 to 28.
        acc = wrapStep(acc, delta, 28);
    }
    if (is(MatchNames::kAddPlayer)) gm.AddPlayer_OnClicked();
    // Ignored while a countdown runs or customisation is on.
    if (is(MatchNames::kFight) && gm.countdownsIdle() && !gm.CharCustomize) gm.Fight_OnClicked();
    if (is(MatchNames::kWeaponBluePrevious)) weaponStep(gm, true, -1, 0.4f);
    if (is(MatchNames::kWeaponBlueNext)) weaponStep(gm, true, 1, 0.2f);
    if (is(MatchNames::kWeaponRedPrevious)) weaponStep(gm, false, -1, 0.2f);
    if (is(MatchNames::kWeaponRedNext)) weaponStep(gm, false, 1, 0.4f);
    if (tag == MatchNames::kTagHome) gm.Home_OnClicked();
    if (tag == MatchNames::kTagSound) gm.Sound_OnClicked();
    if (tag == MatchNames::kTagPlayer1 && gm.countdownsIdle()) gm.Player1_OnClicked();
    if (tag == MatchNames::kTagPlayer2 && gm.countdownsIdle()) gm.Player2_OnClicked();
    if (is(MatchNames::kGo)) gm.Go_OnClicked();
    if (is(MatchNames::kWeaponize)) {
        gm.TransitionTimerHome = 40;
        // Once set, later touches on the kFight button are ignored until it is cleared.
        gm.CharCustomize = true;
    }
    if (is(MatchNames::kSkinBlueNext)) colourStep(gm, true, 1);
    if (is(MatchNames::kSkinBluePrevious)) colourStep(gm, true, -1);
    if (is(MatchNames::kSkinYellowNext)) colourStep(gm, false, 1);
    if (is(MatchNames::kSkinYellowPrevious)) colourStep(gm, false, -1);
}

void MenuTouch::weaponStep(GameManager& gm, bool blue, int delta, float volume) {
    engine::Runtime& rt = gm.runtime();
    gm.adDraw();
    gm.ResetMenuScreen = true;
    // A reference into the settings, so a label looked up here is kept for later presses.
    engine::Ref<engine::TextMesh>& label = blue ? gm.WeaponBlueText : gm.WeaponRedText;
    if (!label)
        label = textNamed(rt, blue ? MatchNames::kTextBlueWeapon : MatchNames::kTextRedWeapon);
    // Invisible until the redraw paints the new name, so the old one never flashes.
    if (label) label->color = {0, 0, 0, 0};
    gm.click(gm.clickSound, volume);
    // Undoes a special size left by the previous name; the redraw sets another only if the new
    // weapon has one.
    if (label) label->fontSize = WeaponIndex::kLabelSize;
    int& weapon = blue ? gm.weaponB : gm.weaponR;
    // The last value is the count itself, because 0 is the random choice: with 30 weapons, 30
    // steps up to 0 and 0 steps down to 30.
    weapon = wrapStep(weapon, delta, WeaponIndex::count(rt));
}

void MenuTouch::colourStep(GameManager& gm, bool blue, int delta) {
    gm.adDraw();
    gm.click(gm.clickSound, 0.2f);
    gm.ResetMenuScreen = true;
    int& index = blue ? gm.player1Skin : gm.player2Skin;
    // With 15 colours the last index is 14, so 14 steps up to 0.
    index = wrapStep(index, delta, BodyColours::kCount - 1);
    engine::Color c = BodyColours::colour(index);
    (blue ? gm.skinColor : gm.skinColor2) = c;
    engine::Ref<engine::GameObject>& preview = blue ? gm.Skin1 : gm.Skin2;
    // Normally the redraw has already stored the preview; the search is for when it has not.
    if (!preview)
        preview = gm.runtime().find(blue ? MatchNames::kStickBlue : MatchNames::kStickYellow);
    // Paints the fighter at once; outlines and a body-coloured accessory follow with the redraw,
    // from the colour stored above.
    if (engine::SpriteRenderer* s = MenuObjects::sprite(preview.get())) s->color = c;
}

}  // namespace game
