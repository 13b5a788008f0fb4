/*
 * Writes the clips and scenes the menu tests run on, and gives them two helpers: one to press a
 * button and one to reach the match settings object. A test calls writeMenuAssets before it loads
 * a scene, then loads Menu, the one scene here with a GameManager component. After that it may use
 * press and gm, which both go through GameManager::instance. The functions are inline because
 * several test files include this header.
 */
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

namespace menu_fixture {

// A small "Menu" with the objects the match settings object reads by name, a bare "duel",
// and four short clips, written into a temp asset root.
inline void writeMenuAssets(const testing_support::TempAssets& a) {
    // These names must match the clickSound, wrongSound, successSound and ButtonPress1 values in
    // the Menu scene below. The four clips share one short tone, since the tests tell clips apart
    // by name and volume, not by sound.
    for (const char* clip : {"t_click", "t_wrong", "t_success", "t_press"}) {
        a.write(std::string("sounds/") + clip + ".json",
                R"({ "layers": [ { "type": "tone", "freq": 440, "duration": 0.1 } ] })");
    }
    // The active flags describe the title page: Titre, Bouton Selection and the two IMAGE panels
    // are on, while Centre Go and both player panels are off until a mode is chosen. Pictures
    // exist for just a few weapon, arena and accessory numbers, so a test that checks another
    // number must add its object here. Acc B2 has an UnlockNum of 5 and no Accessible flag, which
    // makes it the locked accessory. GameManager reaches home, SoundStop and SkinSuccess by path,
    // so renaming or moving one of them means changing its path too.
    a.writeScene("Menu", R"({ "scene": "Menu", "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera", "orthographicSize": 5.4 },
                        { "type": "AudioSource", "playOnAwake": false } ] },
      { "name": "SoundEffect", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
      { "name": "GameManager",
        "components": [ { "type": "GameManager", "screen": "GameManager/Screen",
                          "home": "GameManager/Screen/home",
                          "SoundStop": "GameManager/Screen/son/SoundStop",
                          "SkinWinAffiche": "GameManager/Screen/SkinSuccess",
                          "VolumeMax": 0.8, "Volume": 0.8, "AiLevel": 1, "player2Te": "电脑Lv1",
                          "clickSound": "t_click", "wrongSound": "t_wrong",
                          "successSound": "t_success", "ButtonPress1": "t_press" } ],
        "children": [ { "name": "Screen", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "home", "tag": "home", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
            { "name": "son", "tag": "son", "components": [ { "type": "RectTransform" }, { "type": "Image" } ],
              "children": [ { "name": "SoundStop", "active": false,
                              "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
            { "name": "SkinSuccess", "components": [ { "type": "RectTransform" },
                                                     { "type": "Image", "enabled": false } ] } ] } ] },
      { "name": "Gdp", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
      { "name": "PrivacyButton", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
      { "name": "Titre", "components": [ { "type": "MenuType" } ] },
      { "name": "Bouton Selection", "components": [ { "type": "MenuType" } ] },
      { "name": "Player Gauche IMAGE", "components": [ { "type": "MenuType" } ] },
      { "name": "Player Droite IMAGE", "components": [ { "type": "MenuType" } ] },
      { "name": "Centre Go", "active": false, "components": [ { "type": "MenuType" } ], "children": [
          { "name": "Vie On", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Vie Off", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "randomSame On", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "randomSame Off", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Lefty", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Righty", "active": false, "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Arena survival", "active": false, "components": [ { "type": "SpriteRenderer" }, { "type": "map", "MapNum": -1 } ] },
          { "name": "Arena 0", "active": false, "components": [ { "type": "SpriteRenderer" }, { "type": "map", "MapNum": 0 } ] },
          { "name": "Arena 5", "active": false, "components": [ { "type": "SpriteRenderer" }, { "type": "map", "MapNum": 5 } ] },
          { "name": "Arena 21", "active": false, "components": [ { "type": "SpriteRenderer" }, { "type": "map", "MapNum": 21 } ] },
          { "name": "Arena 31", "active": false, "components": [ { "type": "SpriteRenderer" }, { "type": "map", "MapNum": 31 } ] },
          { "name": "Fade", "active": false, "components": [ { "type": "SpriteRenderer" },
                                                          { "type": "TransisionScene", "SpeedTrans": 0.1 } ] } ] },
      { "name": "Player Gauche", "active": false, "components": [ { "type": "MenuType" } ], "children": [
          { "name": "Stick Bleu", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Outline Bleu", "components": [ { "type": "SpriteRenderer", "enabled": false } ] },
          { "name": "Text B weapon", "components": [ { "type": "TextMesh" } ] },
          { "name": "Arme B0", "components": [ { "type": "SpriteRenderer" }, { "type": "ArmeBleu", "num": 0 } ] },
          { "name": "Arme B1", "components": [ { "type": "SpriteRenderer" }, { "type": "ArmeBleu", "num": 1 } ] },
          { "name": "Arme B30", "components": [ { "type": "SpriteRenderer" }, { "type": "ArmeBleu", "num": 30 } ] },
          { "name": "Acc B0", "components": [ { "type": "SpriteRenderer" }, { "type": "skin" },
                                              { "type": "SkinBleu", "num": 0, "UnlockNum": 0, "Accessible": true } ] },
          { "name": "Acc B1", "components": [ { "type": "SpriteRenderer" }, { "type": "skin" },
                                              { "type": "SkinBleu", "num": 1, "UnlockNum": 0, "Accessible": true } ] },
          { "name": "Acc B2", "components": [ { "type": "SpriteRenderer" }, { "type": "skin" },
                                              { "type": "SkinBleu", "num": 2, "UnlockNum": 5 } ] } ] },
      { "name": "Player Droite", "active": false, "components": [ { "type": "MenuType" } ], "children": [
          { "name": "Text Player2", "components": [ { "type": "TextMesh" } ] },
          { "name": "AiLevel", "components": [ { "type": "SpriteRenderer", "enabled": false } ] },
          { "name": "Stick Jaune", "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Outline Rouge", "components": [ { "type": "SpriteRenderer", "enabled": false } ] },
          { "name": "Text R weapon", "components": [ { "type": "TextMesh" } ] },
          { "name": "Arme R0", "components": [ { "type": "SpriteRenderer" }, { "type": "ArmeRouge", "num": 0 } ] },
          { "name": "Arme R8", "components": [ { "type": "SpriteRenderer" }, { "type": "ArmeRouge", "num": 8 } ] },
          { "name": "Acc R0", "components": [ { "type": "SpriteRenderer" }, { "type": "skin" },
                                              { "type": "SkinRouge", "num": 0, "UnlockNum": 0, "Accessible": true } ] },
          { "name": "Acc R1", "components": [ { "type": "SpriteRenderer" }, { "type": "skin" },
                                              { "type": "SkinRouge", "num": 1, "UnlockNum": 0, "Accessible": true } ] } ] },
      { "name": "Player Droite activation", "active": false, "components": [ { "type": "MenuType" } ] },
      { "name": "Coop badge", "active": false, "components": [ { "type": "skip" } ] },
      { "name": "Flash", "active": false, "components": [ { "type": "SpriteRenderer" },
                                                      { "type": "transitionInScene", "SpeedTrans": 0.25 } ] }
    ] })");
    // Has no GameManager of its own: in a duel the tests keep using the one loaded with Menu, with
    // its state intact. SoundEffect is repeated here because the prize clip is expected to play
    // from an object of that name in this scene too.
    a.writeScene("duel", R"({ "scene": "duel", "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera" }, { "type": "AudioSource", "playOnAwake": false } ] },
      { "name": "SoundEffect", "components": [ { "type": "AudioSource", "playOnAwake": false } ] } ] })");
    a.writeScene("Attention", R"({ "scene": "Attention", "objects": [] })");
}

// The object `name` (tagged `tag`) pressed: made on the spot when the scene has none.
inline void press(testing_support::TestRuntime& t, const std::string& name,
                  const std::string& tag = "Untagged") {
    // Inactive objects are not found, so pressing a button on a closed panel makes a new active
    // object with the same name. That object stays in the scene, and the next press finds and
    // reuses it.
    engine::GameObject* g = t.find(name);
    if (!g) {
        g = t.rt().createObject(name);
        // The tag is set just on objects made here; one that is found keeps the tag from its scene
        // file. That is why home and son carry their tags in the Menu scene as well as in the
        // calls.
        g->tag = tag;
    }
    // Calls the handler directly, with no pointer input and no frame. Whatever the press does at
    // once can be checked on return; whatever waits for an update needs a step or a frame from the
    // caller. A scene with a GameManager must have been loaded first.
    game::GameManager::instance->touchObject(*g);
}

// Reads the instance anew on each call, so a test can go on writing gm() after a scene change
// without holding a reference from before it. Returned by reference, so tests can set fields to
// build a state. Call it after Menu is loaded.
inline game::GameManager& gm() {
    return *game::GameManager::instance;
}

}  // namespace menu_fixture
