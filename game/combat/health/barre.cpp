#include "game/combat/health/barre.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostValue.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/SettingsStore.h"
#include "game/combat/CombatNames.h"
#include "game/combat/health/skinad.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/roundend/RoundResult.h"
#include "game/match/settings/GameManager.h"
#include "game/services/ads/MyAdSDKManger.h"
#include "game/services/ads/MyAdsManager.h"
#include "game/survival/course/SurvivorMapGeneration.h"

namespace game {

namespace {

const char* const kHighScore = "HighScore";
const char* const kBestLine = "最高分 : ";
const char* const kRoundLine = "本局得分 : ";

void freeze(engine::Runtime& rt, const char* name) {
    if (engine::GameObject* g = rt.find(name)) {
        if (auto* rb = g->getComponent<engine::Rigidbody2D>()) {
            rb->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        }
    }
}

void setAlpha(engine::TextMesh* t, float a) {
    if (t) t->color.a = a;
}

float storedHighScore(engine::Runtime& rt) {
    return rt.settings() ? rt.settings()->getFloat(kHighScore, 0) : 0.0f;
}

// Every object, active or not, with a sprite and one of the end screen's button names.
template <class Fn>
void forEachButton(engine::Runtime& rt, Fn fn) {
    rt.forEachObject([&](engine::GameObject& g) {
        if (!g.getComponent<engine::SpriteRenderer>()) return;
        if (g.name == CombatNames::kWatchVideo || g.name == CombatNames::kReplaySurvival) fn(g);
    });
}

void hideRemovables(engine::Runtime& rt) {
    for (engine::GameObject* g : rt.findGameObjectsWithTag(CombatNames::kTagErased))
        g->setActive(false);
}

void constrainEnemies(engine::Runtime& rt, engine::RigidbodyConstraints2D c) {
    for (skinad* s : rt.findObjectsOfType<skinad>(true)) {
        if (auto* rb = s->gameObject().getComponent<engine::Rigidbody2D>()) rb->setConstraints(c);
    }
}

void askRewardVideo(engine::Runtime& rt) {
    engine::HostBridge* host = rt.host();
    if (!host) return;
    try {
        host->call("showRewardVideo", {engine::HostValue::Int(1)});
    } catch (const std::exception& e) {
        engine::Log::error(std::string("barre showRewardVideo::error:") + e.what());
    }
}

}  // namespace

void barre::describe(engine::Fields<barre>& f) {
    f.field("Hp", &barre::Hp)
        .field("HpMemo", &barre::HpMemo)
        .field("HeightBarre", &barre::HeightBarre)
        .field("EndMessage", &barre::EndMessage)
        .field("STOP", &barre::STOP)
        .field("timeToReset", &barre::timeToReset)
        .field("chanceAds", &barre::chanceAds)
        .field("score", &barre::score)
        .field("highScore", &barre::highScore)
        .field("TimeRecord", &barre::TimeRecord)
        .field("SurvivalModeOff", &barre::SurvivalModeOff)
        .field("AutreJoueurVie", &barre::AutreJoueurVie)
        .field("playerOne", &barre::playerOne)
        .field("TimeDisappeair", &barre::TimeDisappeair)
        .field("TexteVert", &barre::TexteVert)
        .field("TexteRouge", &barre::TexteRouge)
        .field("OptionPlay", &barre::OptionPlay)
        .field("RewardActif", &barre::RewardActif)
        .field("scoreText", &barre::scoreText)
        .field("bestScoreText", &barre::bestScoreText)
        .field("AdRewardEnable", &barre::AdRewardEnable)
        .field("RewardDisplay", &barre::RewardDisplay)
        .field("survivalSystem", &barre::survivalSystem)
        .field("isMouse", &barre::isMouse);
}

std::string barre::floatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string barre::bestLine(engine::Runtime& rt) {
    return kBestLine + floatText(storedHighScore(rt));
}

void barre::awake() {
    engine::Runtime& rt = runtime();
    MatchContext& match = MatchContext::of(rt);
    if (engine::GameObject* gm = match.settingsObject())
        OptionPlay = gm->getComponent<GameManager>();
    if (!SurvivalModeOff && highScore) highScore->text = kBestLine + floatText(storedHighScore(rt));
    TimeDisappeair = 100;
    HeightBarre = transform().localScale().y;
    EndMessage = match.object(MatchNames::kEndMessage);
}

void barre::fixedUpdate() {
    if (RewardDisplay) revive();
    labels();
    if (timeToReset >= 2) {
        timeToReset -= 1;
        if (timeToReset == 2) runtime().loadScene(runtime().activeSceneName());
    }
    if (Hp <= 0) {
        Hp = 0;
        if (!STOP) defeat();
        readTaps();
    }
    if (!SurvivalModeOff && score) score->text = floatText(std::round(TimeRecord));
    drawBar();
}

void barre::revive() {
    engine::Runtime& rt = runtime();
    RewardDisplay = false;
    setAlpha(score.get(), 1);
    if (scoreText) scoreText->text.clear();
    if (bestScoreText) bestScoreText->text.clear();
    forEachButton(rt, [](engine::GameObject& g) { g.setActive(false); });
    constrainEnemies(rt, engine::RigidbodyConstraints2D::None);
    hideRemovables(rt);
    for (barre* b : rt.findObjectsOfType<barre>(true)) {
        b->Hp = 1;
        b->HpMemo = 1;
        b->STOP = false;
    }
}

void barre::labels() {
    if (Hp != HpMemo) TimeDisappeair = 100;
    HpMemo = Hp;
    const float shown = TexteRouge ? TexteRouge->color.a : 0.0f;
    auto both = [&](float a) {
        if (TexteVert) TexteVert->color.a = a;
        if (TexteRouge) TexteRouge->color.a = a;
    };
    if (TimeDisappeair >= 1) {
        TimeDisappeair -= 1;
        if (TexteRouge && shown < 1) both(1);
    } else if (TexteRouge && shown > 0) {
        both(0);
    }
}

void barre::defeat() {
    engine::Runtime& rt = runtime();
    freeze(rt, CombatNames::kBlueHead);
    const bool twoPlayerSurvival = OptionPlay && OptionPlay->TwoPlayerSurvival;
    if (twoPlayerSurvival) {
        freeze(rt, CombatNames::kRedHead);
        endScreen(AutreJoueurVie ? AutreJoueurVie->TimeRecord : 0, false);
    } else if (SurvivalModeOff) {
        freeze(rt, CombatNames::kRedHead);
        auto* message = EndMessage ? EndMessage->getComponent<engine::SpriteRenderer>() : nullptr;
        if (message && !message->enabled()) {
            // The round is over: no head hit may count a second result for it.
            rt.forEachObject([](engine::GameObject& g) {
                for (const auto& c : g.components()) {
                    if (c->typeName() != "endgame") continue;
                    for (auto* col : g.getComponents<engine::Collider2D>()) col->setEnabled(false);
                }
            });
            message->setEnabled(true);
            engine::GameObject* winnerHead =
                rt.find(playerOne ? CombatNames::kBlueHead : CombatNames::kRedHead);
            auto* head = winnerHead ? winnerHead->getComponent<engine::SpriteRenderer>() : nullptr;
            if (head) message->color = {head->color.r, head->color.g, head->color.b, 1};
            timeToReset = 200;
            if (OptionPlay) {
                if (playerOne) {
                    OptionPlay->GaucheVictory += 1;
                    OptionPlay->AddSkinRandom();
                } else {
                    OptionPlay->DroiteVictory += 1;
                }
            }
            RoundResult::announceOn(EndMessage.get(), playerOne, OptionPlay.get());
        }
    }
    STOP = true;
    if (!SurvivalModeOff) endScreen(TimeRecord, true);
}

void barre::endScreen(float record, bool ownRecord) {
    engine::Runtime& rt = runtime();
    if (ownRecord) timeToReset = 0;
    setAlpha(score.get(), 0);
    if (rt.settings() && record > storedHighScore(rt)) rt.settings()->setFloat(kHighScore, record);
    if (OptionPlay) OptionPlay->AddSkinRandom();
    if (engine::GameObject* g = rt.find(CombatNames::kTextScore)) {
        scoreText = g->getComponent<engine::TextMesh>();
        if (scoreText) scoreText->text = kRoundLine + floatText(record);
    }
    if (engine::GameObject* g = rt.find(CombatNames::kBestTextScore)) {
        bestScoreText = g->getComponent<engine::TextMesh>();
        if (bestScoreText) bestScoreText->text = kBestLine + floatText(storedHighScore(rt));
    }
    SurvivorMapGeneration* course = survivalSystem.get();
    forEachButton(rt, [course](engine::GameObject& g) {
        if (g.name == CombatNames::kReplaySurvival) g.setActive(true);
        if (g.name == CombatNames::kWatchVideo && course && course->NumberReset >= 1) {
            g.setActive(true);
            course->NumberReset -= 1;
        }
    });
    hideRemovables(rt);
    constrainEnemies(rt, engine::RigidbodyConstraints2D::FreezeAll);
}

void barre::readTaps() {
    engine::Runtime& rt = runtime();
    engine::Input& in = rt.input();
    if (rt.isAndroid()) {
        for (engine::Vec2 p : in.touchesBegan()) finPartie(p);
    } else if (in.getMouseButton(0)) {
        if (!isMouse) {
            isMouse = true;
            engine::Log::error("mouseBarre");
            finPartie(in.mousePosition());
        }
    } else {
        isMouse = false;
    }
}

bool barre::roundDecided() const {
    if (STOP) return true;
    engine::GameObject* message = EndMessage.get();
    if (!message || !message->activeInHierarchy()) return false;
    auto* sprite = message->getComponent<engine::SpriteRenderer>();
    return sprite && sprite->enabled();
}

void barre::finPartie(engine::Vec2 screenPosition) {
    engine::Runtime& rt = runtime();
    engine::Camera* cam = engine::Camera::main(rt);
    if (!cam) return;
    engine::Collider2D* hit =
        engine::Physics2D::overlapPoint(cam->screenToWorld(screenPosition).xy());
    if (!hit) return;
    const std::string& name = hit->gameObject().name;
    if (name == CombatNames::kWatchVideo) {
        MyAdsManager::instance().ShowAd(MyAdsTypes::VIDEO, "video");
        // The revive waits for the video's answer; only a completed one ("true") brings the
        // run back, on every bar at once.
        if (MyAdSDKManger* ads = MyAdSDKManger::instance()) {
            ads->OnRewardShow([&rt] {
                for (barre* b : rt.findObjectsOfType<barre>(true)) b->RewardDisplay = true;
            });
        }
        // Off the phone the host stand-in plays the video: ask it, so a desktop run can be
        // revived too (the phone's request goes out from the ad bridge itself).
        if (!rt.isAndroid()) askRewardVideo(rt);
    } else if (name == CombatNames::kReplaySurvival) {
        rt.loadScene(rt.activeSceneName());
        MyAdsManager::instance().ShowAd(MyAdsTypes::INTERSTITIAL, "intervalgameover");
    }
}

void barre::drawBar() {
    transform().setLocalPosition({Hp * 0.5f - 0.5f, 0, 0});
    transform().setLocalScale({Hp, HeightBarre, 0});
}

}  // namespace game
