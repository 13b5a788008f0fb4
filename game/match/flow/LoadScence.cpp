#include "game/match/flow/LoadScence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/match/MatchNames.h"
#include "game/services/ads/MyAdSDKManger.h"

namespace game {

void LoadScence::describe(engine::Fields<LoadScence>& f) {
    f.field("load", &LoadScence::load)
        .method("open_duelgame", &LoadScence::open_duelgame)
        .method("open_launchgame", &LoadScence::open_launchgame);
}

void LoadScence::awake() {
    if (!load) load = gameObject().findChild(MatchNames::kLoadIndicator);
    registerHostMethod("open_duelgame", [this](const std::string&) { open_duelgame(); });
    registerHostMethod("open_launchgame", [this](const std::string&) { open_launchgame(); });
}

void LoadScence::start() {
    // Read in start, not awake: the bridge object of this scene has read the native flags by
    // then, whatever the order of the two objects in the file.
    if (MyAdSDKManger::gathered()) return;
    openAfter(MyAdSDKManger::duelMenu() ? MatchNames::kSceneMenu : MatchNames::kSceneHome, 1.5);
}

void LoadScence::open_duelgame() {
    openAfter(MatchNames::kSceneMenu, 0.5);
}
void LoadScence::open_launchgame() {
    openAfter(MatchNames::kSceneHome, 0.5);
}

void LoadScence::openAfter(const std::string& scene, double seconds) {
    if (load) load->setActive(true);
    startRoutine(openRoutine(scene, seconds));
}

engine::Routine LoadScence::openRoutine(std::string scene, double seconds) {
    co_await engine::waitSeconds(seconds);
    runtime().loadScene(scene);
}

}  // namespace game
