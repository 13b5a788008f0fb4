#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"
#include "game/DuelLayers.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Routine;
}  // namespace engine

namespace game {

class GameManager;

// A decisive hit zone, and the end of a round. Sitting on a fighter's head, it ends the round
// when the other side's weapon touches it: both heads freeze, the end message takes the
// winner's head colour, the counters in GameManager advance and a prize is drawn. Whatever
// ended the round (a zone or an empty health bar), the zones then request the interstitial and,
// 3 s later, reload the fight scene for the next round once the native layer no longer holds
// the game. The same component answers the rate prompt during the round-end pause.
class endgame : public engine::Behaviour {
public:
    enum class Side { None, Blue, Red };

    engine::Ref<GameManager> GameManag;
    engine::Ref<engine::GameObject> EndMessage;
    engine::Ref<engine::GameObject> RateButton;
    engine::Ref<engine::BoxCollider2D> Yes;
    engine::Ref<engine::BoxCollider2D> No;
    engine::Ref<engine::GameObject> RightJoy;
    engine::Ref<engine::GameObject> LeftJoy;
    engine::Ref<engine::Rigidbody2D> rbjoueur1;  // "Tete", the Blue head
    engine::Ref<engine::Rigidbody2D> rbjoueur2;  // "Tete (3)", the Red head
    bool STOP = false;
    bool isRestart = false;
    int timeToReset = 1;
    bool Bomb = false;
    // The application's store page, opened by the rate prompt's "Yes".
    std::string StorePage = "https://ragduel.example/store";

    // Layers whose objects score for a side when they touch a zone: each side's weapons and its
    // special attacks.
    static constexpr int kBlueWeapon = DuelLayers::BlueWeapon;
    static constexpr int kBlueSpecial = DuelLayers::BlueSpecial;
    static constexpr int kRedWeapon = DuelLayers::RedWeapon;
    static constexpr int kRedSpecial = DuelLayers::RedSpecial;
    static constexpr int kExplosion = DuelLayers::Untouchable;
    static constexpr int kRoundEndSteps = 200;
    static constexpr int kHideTransitionsAt = 40;
    static constexpr float kRestartDelay = 3.0f;
    static constexpr float kPausePoll = 0.1f;

    static void describe(engine::Fields<endgame>& f);
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& c) override;
    void onTriggerEnter(engine::Collider2D& other) override;

    // Which side a contact with `other` scores for (None: it does not end the round).
    static Side hitSide(const engine::GameObject& other);
    // Ends the round with `winner`; a no-op for Side::None.
    void EndRound(Side winner);
    // Hides the rate prompt and gives the sticks back.
    void RateAway();
    // A tap during the round-end pause, at a screen point (pixels, origin bottom-left).
    void promptTouch(engine::Vec2 screen);
    // "RestartBtn": lets the next round start even though the native layer still holds it.
    void RestartClicked();

    bool endMessageShown() const;

private:
    void contact(const engine::GameObject& other, bool trigger);
    bool listening() const;
    void rateAwayAfterBlueWin(int atLeast);
    engine::Routine restartSequence();
    void offerRestartButton();
};

}  // namespace game
