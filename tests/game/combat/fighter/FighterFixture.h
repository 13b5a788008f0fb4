#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

namespace engine {
class GameObject;
}

namespace game {
class GameManager;
}

namespace fighter_test {

// A flat arena for fighter tests: the game's own templates and sprites (the fighter, its
// weapons) in a temp asset root, plus a scene "arene" of one ground block whose top is at
// y = kGroundTop, with walls far out, and the objects a test adds.
class FighterArena {
public:
    static constexpr float kGroundTop = -8;

    // `objects` is a JSON list body (without brackets) of extra scene objects, appended after
    // the ground.
    explicit FighterArena(const std::string& objects = "", bool presentation = false,
                          uint64_t seed = 1);

    testing_support::TestRuntime& t() { return *t_; }
    // Makes the surviving "GameManager" the fighters and weapons look up; call before load().
    game::GameManager& gameManager();
    void load() { t_->load("arene"); }

    // A fighter instance line for `objects`: the Blue or Red template at x, standing on the
    // ground.
    static std::string fighter(bool red, float x, const std::string& extra = "");
    // The two on-screen sticks on a screen-space canvas, laid out as the fight scene does:
    // "Left Joystick" and "Right Joystick" (each with its background "Fond" and knob "Manette")
    // and their touch controller "Joysticks".
    static std::string joysticks(bool alwaysVisible = true);

    const testing_support::TempAssets& assets() const { return assets_; }

private:
    testing_support::TempAssets assets_;
    std::unique_ptr<testing_support::TestRuntime> t_;
};

// True when every body of the fighter is finite.
bool finitePose(engine::GameObject& fighter);

}  // namespace fighter_test
