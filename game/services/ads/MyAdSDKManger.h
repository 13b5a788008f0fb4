#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/host/HostValue.h"
#include "engine/reflect/Fields.h"

namespace game {

// The start-up flags the native layer reports, the round-end hold, the one pending rewarded
// action and the back-key quit. The first one made lives for the whole process; later copies
// stay inert (their host methods forward to the first, so a message still lands).
class MyAdSDKManger : public engine::Behaviour {
public:
    bool isGather = true;
    bool isDuelMenu = true;
    bool pauseGame = false;

    static void describe(engine::Fields<MyAdSDKManger>& f);
    // The registered instance, or null before one is made.
    static MyAdSDKManger* instance();
    // What the flags read when no instance exists: the defaults, as off the phone.
    static bool gathered();
    static bool duelMenu();
    static bool rewardPending();

    void awake() override;
    void start() override;
    void update() override;

    void OnRewardShow(std::function<void()> action);
    void OnRewardCallBack(const std::string& result);
    void PauseGameOnEnd(const std::string& msg);
    void StartGameOnEnd(const std::string& msg);
    bool GetPauseGameBool() const { return pauseGame; }
    void showInster();
    void QuitByType();
    bool isRegistered() const;

private:
    // The native layer must implement every method called from here; when it does not, the
    // failure is logged instead of taking the game down with it.
    std::optional<bool> askBool(const char* method);
    void callLogged(const char* method, std::vector<engine::HostValue> args);
    void registerInbound(MyAdSDKManger& target);

    std::function<void()> rewardAction_;
};

}  // namespace game
