#pragma once

namespace engine {
class GameObject;
}

namespace game {

class GameManager;

// The duel menu's button table: a press that landed on an object is compared, by the
// object's name or tag, with every row in order, and every row that matches runs. Objects of
// the fight scene with the same names and tags ("home", "son", "Weaponize") work the same,
// since the match settings object keeps listening there.
class MenuTouch {
public:
    static void dispatch(GameManager& gm, engine::GameObject& hit);

private:
    static void weaponStep(GameManager& gm, bool blue, int delta, float volume);
    static void colourStep(GameManager& gm, bool blue, int delta);
};

}  // namespace game
