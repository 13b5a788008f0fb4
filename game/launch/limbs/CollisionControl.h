#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/JointTypes.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Routine.h"

namespace engine {
class HingeJoint2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class FileSetup;
class PlayerMovement;

// One limb of a rag-doll (head, spine segment, arm or leg part). Gives its hinge the standing,
// flying or seated limits, and turns a hard contact into live-score points and a flash of the
// damage overlay whose alpha shows how hard the hit was, read from the reaction force the
// limb's own joint needed at that moment against `maxForce`. The hardest hits break a bone:
// the bone shows, the game slows for a moment and a crack plays. A limb showing a hit ignores
// further hits for its 0.2 s.
class CollisionControl : public engine::Behaviour {
public:
    std::string key;
    engine::Ref<PlayerMovement> movement;
    engine::Ref<FileSetup> SETUP;
    engine::Ref<engine::SpriteRenderer> sprMain;
    bool HidenBody = false;
    engine::Ref<engine::HingeJoint2D> hingeJoint2D;
    float maxForce = 1000;
    engine::Ref<engine::SpriteRenderer> sprStatus;
    engine::Ref<engine::SpriteRenderer> sprHit;
    engine::Color32 colorStatus{255, 40, 40, 0};
    bool isSlow = false;
    std::vector<float> angleNormal{0, 0};
    std::vector<float> angleOnJump{0, 0};
    std::vector<float> angleIdleWithVehicle{0, 0};
    bool withVehicles = false;
    bool intro = false;
    engine::Color colorBase;
    float totalTemp = 0;
    engine::JointAngleLimits2D angleLimit;
    bool changeLimited = false;
    bool showbone = false;
    bool blockdame = false;
    float x = 0, y = 0;
    bool isShowbomeAll = false;

    static void describe(engine::Fields<CollisionControl>& f);
    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision2D& c) override;

    void _setAngleNormal();
    void _setAngleOnJump();
    void showBoneAll();
    void _switchColor();
    void _TakeDame();

private:
    void applyLimits(const std::vector<float>& l);
    void setOverlayAlpha(int alpha);
    float jointForce() const;
    engine::Routine flash();
    engine::Routine boneDisplay();
    int playerLayer_ = -1;
};

}  // namespace game
