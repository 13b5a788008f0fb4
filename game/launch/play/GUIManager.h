#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class Text;
}

namespace game {

class PlayerControlManager;

// The play screen: the in-play panel, the countdown before a run ends and the eject button.
// Only what the launch cycle and the rag-doll drive is here; the coin label, the end-of-run
// panel, pause, missions and achievements join it with the play-screen work.
class GUIManager : public engine::Behaviour {
public:
    static GUIManager* Instance;

    engine::Ref<engine::GameObject> panelUIGPL;
    engine::Ref<engine::Text> txtCountdown;
    engine::Ref<PlayerControlManager> ControlManager;
    engine::Ref<engine::GameObject> goBtnEject;

    static void describe(engine::Fields<GUIManager>& f);
    void start() override;
    void onDestroy() override;

    void _PanelUIGPLStatus(bool status);
    void _Countdown(const std::string& text);
    void disable_txtCountdown();
    void _reset();
    void showButtonEject();
    void hideButtonEject();
    // The run is over and scored.
    void OnEndGame();
};

}  // namespace game
