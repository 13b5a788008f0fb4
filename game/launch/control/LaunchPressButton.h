#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class PlayerControlManager;

// The launch button: holding it down charges the power bar, letting go launches.
class LaunchPressButton : public engine::Behaviour, public engine::PointerHandler {
public:
    engine::Ref<PlayerControlManager> control;

    static void describe(engine::Fields<LaunchPressButton>& f);
    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;
    bool wantsDrag() const override { return false; }

private:
    bool held_ = false;
};

}  // namespace game
