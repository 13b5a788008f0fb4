#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Routine.h"

namespace game {

// The start-up scene's loader: opens the duel menu or the launch-mode home by itself when the
// native layer does not take charge, otherwise waits for the layer to call open_duelgame /
// open_launchgame by name.
class LoadScence : public engine::Behaviour {
public:
    // The loading indicator; the child named "load" when the scene leaves it unset.
    engine::Ref<engine::GameObject> load;

    static void describe(engine::Fields<LoadScence>& f);
    void awake() override;
    void start() override;

    void open_duelgame();
    void open_launchgame();

private:
    void openAfter(const std::string& scene, double seconds);
    engine::Routine openRoutine(std::string scene, double seconds);
};

}  // namespace game
