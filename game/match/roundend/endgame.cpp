#include "game/match/roundend/endgame.h"

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/CombatNames.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/menu/TransisionScene.h"
#include "game/match/roundend/RoundResult.h"
#include "game/match/settings/GameManager.h"
#include "game/services/ads/MyAdSDKManger.h"
#include "game/services/ads/MyAdsManager.h"
#include "game/weapons/WeaponNames.h"
#include "game/weapons/melee/Boot.h"

namespace game {
namespace {

engine::SpriteRenderer* spriteOf(const engine::GameObject* g) {
    return g ? g->getComponent<engine::SpriteRenderer>() : nullptr;
}

int hasRated(engine::Runtime& rt) {
    return rt.settings() ? rt.settings()->getInt("hasRated", 0) : 0;
}

void storeRated(engine::Runtime& rt) {
    if (rt.settings()) rt.settings()->setInt("hasRated", 1);
}

// The first object of that name, hidden or not. The arena set-up hides the stick that no human
// uses before the zones look for it, and the rate prompt must still be able to give it back.
bool nativeHolds() {
    MyAdSDKManger* m = MyAdSDKManger::instance();
    return m && m->GetPauseGameBool();
}

}  // namespace

void endgame::describe(engine::Fields<endgame>& f) {
    f.field("GameManag", &endgame::GameManag)
        .field("EndMessage", &endgame::EndMessage)
        .field("RateButton", &endgame::RateButton)
        .field("Yes", &endgame::Yes)
        .field("No", &endgame::No)
        .field("RightJoy", &endgame::RightJoy)
        .field("LeftJoy", &endgame::LeftJoy)
        .field("rbjoueur1", &endgame::rbjoueur1)
        .field("rbjoueur2", &endgame::rbjoueur2)
        .field("STOP", &endgame::STOP)
        .field("isRestart", &endgame::isRestart)
        .field("timeToReset", &endgame::timeToReset)
        .field("Bomb", &endgame::Bomb)
        .field("StorePage", &endgame::StorePage)
        .method("RateAway", &endgame::RateAway)
        .method("RestartClicked", &endgame::RestartClicked);
}

// The objects a zone works with are looked up once the whole scene is active: a zone on the
// first fighter would not yet find the second fighter's head while the scene is still waking.
void endgame::start() {
    engine::Runtime& rt = runtime();
    MatchContext& match = MatchContext::of(rt);
    auto body = [&](const char* name) -> engine::Rigidbody2D* {
        engine::GameObject* g = match.object(name);
        return g ? g->getComponent<engine::Rigidbody2D>() : nullptr;
    };
    auto box = [&](const char* name) -> engine::BoxCollider2D* {
        engine::GameObject* g = match.object(name);
        return g ? g->getComponent<engine::BoxCollider2D>() : nullptr;
    };
    if (engine::GameObject* gm = match.settingsObject())
        GameManag = gm->getComponent<GameManager>();
    EndMessage = match.object(MatchNames::kEndMessage);
    RateButton = match.object(MatchNames::kRate);
    Yes = box(MatchNames::kRateYes);
    No = box(MatchNames::kRateNo);
    RightJoy = match.objectEvenHidden(CombatNames::kRightJoystick);
    LeftJoy = match.objectEvenHidden(CombatNames::kLeftJoystick);
    rbjoueur1 = body(CombatNames::kBlueHead);
    rbjoueur2 = body(CombatNames::kRedHead);
}

// ---- hits -------------------------------------------------------------------------------

endgame::Side endgame::hitSide(const engine::GameObject& other) {
    if (const Boot* boot = other.getComponent<Boot>()) {
        return boot->PlayerOneOrTwo ? Side::Red : Side::Blue;
    }
    // The knife's teleport carrier travels with the caster's body: passing through a head on its
    // way is not a hit.
    if (other.name == WeaponNames::kSliceTeleportation) return Side::None;
    const int layer = other.layer();
    if (layer == kBlueWeapon || layer == kBlueSpecial) return Side::Blue;
    if (layer == kRedWeapon || layer == kRedSpecial) return Side::Red;
    return Side::None;
}

void endgame::onCollisionEnter(const engine::Collision2D& c) {
    // The touching part itself, not the body it hangs on: a weapon's name and layer sit on
    // the part that carries the collider.
    const engine::GameObject* other = c.collider ? &c.collider->gameObject() : c.gameObject;
    if (other) contact(*other, false);
}

void endgame::onTriggerEnter(engine::Collider2D& other) {
    contact(other.gameObject(), true);
}

bool endgame::listening() const {
    // A round end switches every zone's colliders off; a contact of the same step that was
    // already collected must not end the round a second time.
    const auto colliders = gameObject().getComponents<engine::Collider2D>();
    if (colliders.empty()) return true;
    for (const engine::Collider2D* c : colliders) {
        if (c->enabled()) return true;
    }
    return false;
}

void endgame::contact(const engine::GameObject& other, bool trigger) {
    if (STOP || !listening()) return;
    if (trigger) engine::Log::info("bomb coll");
    // One contact ends the round once, for the side it scores for.
    const Side side = hitSide(other);
    if (side == Side::Blue) {
        EndRound(Side::Blue);
        rateAwayAfterBlueWin(7);
        return;
    }
    if (side == Side::Red) {
        EndRound(Side::Red);
        return;
    }
    if (!trigger || !Bomb || other.layer() != kExplosion) return;
    const engine::GameObject* parent = other.parentObject();
    if (!parent) return;
    if (parent->name == CombatNames::kBlueRoot) {
        EndRound(Side::Red);
    } else if (parent->name == CombatNames::kRedRoot) {
        EndRound(Side::Blue);
        rateAwayAfterBlueWin(20);
    }
}

void endgame::rateAwayAfterBlueWin(int atLeast) {
    if (GameManag && GameManag->nombreParty >= atLeast && hasRated(runtime()) == 0) RateAway();
}

// ---- the end of a round -----------------------------------------------------------------

void endgame::EndRound(Side winner) {
    if (winner == Side::None) return;
    engine::Runtime& rt = runtime();
    for (endgame* zone : rt.findObjectsOfType<endgame>(false)) {
        for (engine::Collider2D* c : zone->gameObject().getComponents<engine::Collider2D>()) {
            c->setEnabled(false);
        }
    }
    if (engine::SpriteRenderer* msg = spriteOf(EndMessage.get())) {
        msg->setEnabled(true);
        const engine::Rigidbody2D* head = winner == Side::Blue ? rbjoueur1.get() : rbjoueur2.get();
        if (engine::SpriteRenderer* s = spriteOf(head ? &head->gameObject() : nullptr)) {
            engine::Color c = s->color;
            c.a = 1;
            msg->color = c;
        }
    }
    STOP = true;
    if (rbjoueur1) rbjoueur1->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    if (rbjoueur2) rbjoueur2->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    timeToReset = kRoundEndSteps;
    if (GameManag) {
        GameManag->nombreParty += 1;
        if (winner == Side::Blue) {
            GameManag->GaucheVictory += 1;
        } else {
            GameManag->DroiteVictory += 1;
        }
        GameManag->AddSkinRandom();
    }
    RoundResult::announceOn(EndMessage.get(), winner == Side::Blue, GameManag.get());
}

void endgame::RateAway() {
    if (Yes) Yes->setEnabled(false);
    if (No) No->setEnabled(false);
    if (engine::SpriteRenderer* s = spriteOf(RateButton.get())) s->setEnabled(false);
    if (RightJoy) RightJoy->setActive(true);
    if (LeftJoy) LeftJoy->setActive(true);
}

bool endgame::endMessageShown() const {
    const engine::SpriteRenderer* s = spriteOf(EndMessage.get());
    return s && s->enabled();
}

// ---- every step ---------------------------------------------------------------------------

void endgame::fixedUpdate() {
    engine::Runtime& rt = runtime();
    if (timeToReset >= 2) {
        timeToReset -= 1;
        const engine::Input& in = rt.input();
        std::vector<engine::Vec2> began = in.touchesBegan();
        if (!rt.isAndroid() && in.getMouseButtonDown(0)) began.push_back(in.mousePosition());
        for (engine::Vec2 p : began) promptTouch(p);
    }

    if (endMessageShown() && !isRestart) {
        // Every zone of the scene sees the message; the first one runs the round's restart, so
        // a round end asks for one interstitial and reloads the scene once.
        bool running = false;
        for (endgame* zone : rt.findObjectsOfType<endgame>(true))
            running = running || zone->isRestart;
        isRestart = true;
        if (!running) {
            MyAdsManager::instance().ShowAd(MyAdsTypes::INTERSTITIAL, "intervalgameover");
            startRoutine(restartSequence());
        }
    }

    if (timeToReset == kHideTransitionsAt) {
        for (TransisionScene* t : rt.findObjectsOfType<TransisionScene>(true)) {
            t->gameObject().setActive(false);
        }
    }
}

void endgame::promptTouch(engine::Vec2 screen) {
    engine::Runtime& rt = runtime();
    engine::Camera* cam = engine::Camera::main(rt);
    if (!cam) return;
    engine::Collider2D* hit = engine::Physics2D::overlapPoint(cam->screenToWorld(screen).xy());
    if (!hit) return;
    const std::string& name = hit->gameObject().name;
    if (name == MatchNames::kRateYes) {
        storeRated(rt);
        rt.platform().openUrl(StorePage);
    } else if (name == MatchNames::kRateNo) {
        storeRated(rt);
        RateAway();
    }
}

// ---- the restart --------------------------------------------------------------------------

// The restart button is offered only while the native layer holds the game, the one time it
// does anything: unheld, the next round loads on the first poll and a button shown for that
// tenth of a second would only flash over the prize notice.
engine::Routine endgame::restartSequence() {
    co_await engine::waitSeconds(kRestartDelay);
    bool offered = false;
    for (;;) {
        if (nativeHolds() && !offered) {
            offerRestartButton();
            offered = true;
        }
        co_await engine::waitSeconds(kPausePoll);
        if (!nativeHolds()) {
            runtime().loadScene(runtime().activeSceneName());
            co_return;
        }
    }
}

void endgame::offerRestartButton() {
    engine::GameObject* tile = runtime().find(MatchNames::kEndTile);
    if (!tile) return;
    if (auto* img = tile->getComponent<engine::Image>()) img->setEnabled(true);
    if (auto* sprite = tile->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(true);
    engine::GameObject* top = tile;
    for (int i = 0; i < 3 && top; ++i) top = top->parentObject();
    engine::GameObject* btn = top ? top->findChild(MatchNames::kRestartBtn) : nullptr;
    if (!btn) return;
    btn->setActive(true);
    if (auto* b = btn->getComponent<engine::Button>()) {
        engine::Ref<endgame> self(this);
        b->onClick.addListener([self] {
            if (self) self->RestartClicked();
        });
    }
}

void endgame::RestartClicked() {
    if (MyAdSDKManger* m = MyAdSDKManger::instance()) m->StartGameOnEnd("");
}

}  // namespace game
