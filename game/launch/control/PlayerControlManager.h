#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "game/launch/control/PoseType.h"

namespace engine {
class CameraRig;
class Image;
}  // namespace engine

namespace game {

class PlayerMovement;

// The launch cycle of the play scene: builds the figure of the chosen pose at its start point,
// charges the power bar in a ping-pong while the launch button is held, launches on release,
// cycles the poses, resets the run and keeps the camera rig on the figure.
//
// The charge rises for 1.15 x durationClick (full for its last 0.15), falls for as long (empty
// for its last 0.15), and so on; the bar shows the level clamped to 0..1 and the release
// launches with that clamped level.
class PlayerControlManager : public engine::Behaviour {
public:
    static PlayerControlManager* Instance;

    engine::Ref<engine::Image> progressBar;
    float durationClick = 1;
    bool pressing = true;
    float timer = 0;
    bool isUp = false;
    bool isDown = false;
    engine::Ref<PlayerMovement> playerMovement;
    engine::Ref<engine::GameObject> btnPlay;
    engine::Ref<engine::GameObject> btnReset;
    engine::Ref<engine::GameObject> btnView;
    engine::Asset<engine::Template> curPlayerPref;
    engine::Ref<engine::GameObject> transPlay;
    engine::Ref<engine::CameraRig> procamera;
    int currentIndexPose = 0;
    int maxIndexPose = 0;
    engine::Ref<DirectionAddForce> curDirection;
    std::vector<PoseType> POSE;
    bool isVehicles = false;
    int countads = 0;
    float value = 0;

    static void describe(engine::Fields<PlayerControlManager>& f);
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OnStartPress();
    void OnFinishPress();
    void createNewPlayer(const PoseType& pose, float duration);
    void click_Reset();
    void click_ResetInGame();
    void PrevPose();
    void NextPose();
    void _OnEndGame();
    void ModeReivew(bool status);
    void StatusCam(bool status);
    void addTargetToCamera(engine::GameObject& target);
    void offDirection();

private:
    void _choosePose();
    void setBar(float fill);
    void destroyBody();
};

}  // namespace game
