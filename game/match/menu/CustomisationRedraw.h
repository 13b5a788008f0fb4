#pragma once

namespace game {

class GameManager;

// Paints the customisation page from the match settings: handedness hints, arena preview,
// option indicators, outlines, the preview fighters, and each panel's weapon and accessory.
class CustomisationRedraw {
public:
    static void run(GameManager& gm);

private:
    static void handedness(GameManager& gm);
    static void arenaPreview(GameManager& gm);
    static void indicators(GameManager& gm);
    static void outlines(GameManager& gm);
    static void rightPanel(GameManager& gm);
    static void leftPanel(GameManager& gm);
};

}  // namespace game
