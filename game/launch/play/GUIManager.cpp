#include "game/launch/play/GUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/launch/control/BadLogic.h"
#include "game/launch/control/PlayerControlManager.h"

namespace game {

GUIManager* GUIManager::Instance = nullptr;

void GUIManager::describe(engine::Fields<GUIManager>& f) {
    f.field("panelUIGPL", &GUIManager::panelUIGPL)
        .field("txtCountdown", &GUIManager::txtCountdown)
        .field("ControlManager", &GUIManager::ControlManager)
        .field("goBtnEject", &GUIManager::goBtnEject)
        .method("_reset", &GUIManager::_reset)
        .method("showButtonEject", &GUIManager::showButtonEject)
        .method("hideButtonEject", &GUIManager::hideButtonEject);
}

void GUIManager::start() {
    Instance = this;
    BadLogic::playing = false;
    BadLogic::pause = false;
    _PanelUIGPLStatus(true);
    disable_txtCountdown();
    hideButtonEject();
}

void GUIManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GUIManager::_PanelUIGPLStatus(bool status) {
    if (panelUIGPL) panelUIGPL->setActive(status);
}

void GUIManager::_Countdown(const std::string& text) {
    if (!txtCountdown) return;
    if (!txtCountdown->enabled()) txtCountdown->setEnabled(true);
    txtCountdown->text = text;
}

void GUIManager::disable_txtCountdown() {
    if (txtCountdown && txtCountdown->enabled()) txtCountdown->setEnabled(false);
}

void GUIManager::_reset() {
    if (ControlManager) ControlManager->click_Reset();
}

void GUIManager::showButtonEject() {
    if (goBtnEject) goBtnEject->setActive(true);
}

void GUIManager::hideButtonEject() {
    if (goBtnEject) goBtnEject->setActive(false);
}

void GUIManager::OnEndGame() {
    if (ControlManager) ControlManager->_OnEndGame();
}

}  // namespace game
