/*
 * Gives fighter tests a throwaway copy of the game's content and a small scene to run it in. The
 * constructor copies the content into a temp root, writes the scene file there and starts a
 * runtime on that root. The static helpers only return JSON text, which a test joins with commas
 * and passes to the constructor as extra objects. A test then sets up the GameManager, calls
 * load() and steps the runtime.
 */
#include "tests/game/combat/fighter/FighterFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Presentation.h"
#include "game/match/settings/GameManager.h"

namespace fighter_test {
namespace fs = std::filesystem;

namespace {

// The game's content a fighter needs: templates, sprites, sounds and data (not the scenes).
void copyGameContent(const testing_support::TempAssets& to) {
    const fs::path from = engine::defaultAssetRoot();
    for (const char* dir : {"templates", "sprites", "sounds", "data", "anims"}) {
        // A content folder that doesn't exist is skipped, because iterating a missing directory
        // would throw.
        if (!fs::exists(from / dir)) continue;
        for (auto& e : fs::recursive_directory_iterator(from / dir)) {
            if (!e.is_regular_file()) continue;
            // Binary mode keeps sprites and sounds byte for byte, since a text-mode read may alter
            // line endings on some platforms.
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // The path is kept relative to the asset root, so a file under "sprites" lands under
            // "sprites" in the copy and asset names still resolve.
            to.write(fs::relative(e.path(), from).string(), text.str());
        }
    }
}

}  // namespace

// The ground is centred at y -11 and is 6 high, so its top is -11 + 3 = -8, which must stay equal
// to kGroundTop. It spans x -40 to 40, and the walls, 2 wide at -41 and 41, have their inner faces
// exactly at its ends.
FighterArena::FighterArena(const std::string& objects, bool presentation, uint64_t seed) {
    copyGameContent(assets_);
    std::string scene = R"({ "scene": "arene", "objects": [
      { "name": "Sol", "tag": "sol", "layer": 10, "position": [0, -11],
        "components": [ { "type": "BoxCollider2D", "size": [80, 6] } ] },
      { "name": "Mur gauche", "tag": "mur", "layer": 10, "position": [-41, 0],
        "components": [ { "type": "BoxCollider2D", "size": [2, 40] } ] },
      { "name": "Mur droit", "tag": "mur", "layer": 10, "position": [41, 0],
        "components": [ { "type": "BoxCollider2D", "size": [2, 40] } ] })";
    // The comma is added only with extra objects, since a trailing comma would make the scene
    // invalid JSON.
    if (!objects.empty()) scene += ",\n" + objects;
    scene += "\n] }";
    assets_.writeScene("arene", scene);
    t_ = std::make_unique<testing_support::TestRuntime>(testing_support::TestOptions{
        .assetRoot = assets_.root(), .physics = true, .presentation = presentation, .seed = seed});
    if (!presentation) engine::registerPresentationLoaders(t_->rt().assets());
}

// Reuses an object already named "GameManager", so calling this twice doesn't create a second one.
// An object found under that name must carry the component, as the result is dereferenced
// unchecked.
game::GameManager& FighterArena::gameManager() {
    if (engine::GameObject* g = t_->find("GameManager"))
        return *g->getComponent<game::GameManager>();
    engine::GameObject* g = t_->rt().createObject("GameManager");
    return *g->addComponent<game::GameManager>();
}

// `extra` is raw JSON members without a leading comma, which is added here. For example,
// fighter(true, 5) gives template "fighter_red", name "Perso 2" and position [5, -8].
std::string FighterArena::fighter(bool red, float x, const std::string& extra) {
    std::ostringstream os;
    os << R"({ "template": ")" << (red ? "fighter_red" : "fighter") << R"(", "name": ")"
       << (red ? "Perso 2" : "Perso") << R"(", "position": [)" << x << ", " << kGroundTop << "]"
       << (extra.empty() ? "" : ", " + extra) << " }";
    return os.str();
}

std::string FighterArena::joysticks(bool alwaysVisible) {
    // `half` is spliced in right after "anchorMin", so it carries that value and the whole
    // "anchorMax" member too. The names "Fond" and "Manette" must match the image paths built from
    // `name`.
    auto stick = [](const char* name, const char* type, const char* half, const char* corner,
                    const char* at) {
        return std::string(R"({ "name": ")") + name + R"(", "components": [
            { "type": "RectTransform", "anchorMin": )" +
               half + R"(, "size": [0, 0] },
            { "type": ")" +
               type + R"(", "bgImage": "Canvas/)" + name + R"(/Fond",
              "joystickKnobImage": "Canvas/)" +
               name + R"(/Fond/Manette" } ],
          "children": [ { "name": "Fond", "components": [
              { "type": "RectTransform", "anchorMin": )" +
               corner + R"(, "anchorMax": )" + corner + R"(, "anchoredPosition": )" + at +
               R"(, "size": [300, 300] },
              { "type": "Image", "sprite": "joystick_ring" } ],
            "children": [ { "name": "Manette", "components": [
              { "type": "RectTransform", "size": [130, 130] },
              { "type": "Image", "sprite": "joystick_knob" } ] } ] } ] })";
    };
    return std::string(
               R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [ )") +
           stick("Left Joystick", "LeftJoystick", "[0, 0], \"anchorMax\": [0.5, 1]", "[0, 0]",
                 "[260, 260]") +
           ",\n" +
           stick("Right Joystick", "RightJoystick", "[0.5, 0], \"anchorMax\": [1, 1]", "[1, 0]",
                 "[-260, 260]") +
           R"( ] },
      { "name": "Joysticks", "components": [ { "type": "DualJoystickTouchContoller",
          "leftJoystick": "Canvas/Left Joystick", "rightJoystick": "Canvas/Right Joystick",
          "leftJoystickBackgroundImage": "Canvas/Left Joystick/Fond",
          "leftJoystickHandleImage": "Canvas/Left Joystick/Fond/Manette",
          "rightJoystickBackgroundImage": "Canvas/Right Joystick/Fond",
          "rightJoystickHandleImage": "Canvas/Right Joystick/Fond/Manette",
          "leftJoystickAlwaysVisible": )" +
           (alwaysVisible ? "true" : "false") + R"(, "rightJoystickAlwaysVisible": )" +
           (alwaysVisible ? "true" : "false") + " } ] }";
}

// Stops at the first body whose position or rotation is NaN or infinite. A fighter in which no
// body is found counts as finite.
bool finitePose(engine::GameObject& fighter) {
    for (auto* rb : fighter.getComponentsInChildren<engine::Rigidbody2D>(true)) {
        engine::Vec2 p = rb->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(rb->rotation())) {
            return false;
        }
    }
    return true;
}

}  // namespace fighter_test
