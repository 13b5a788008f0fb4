#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class Runtime;
}  // namespace engine

namespace game {

class GameManager;
class LeftJoystick;
class PlayerDirection;
class RightJoystick;
class barre;

// The collaborators a match's components share — the match settings, the Red controller, the
// bars, the sticks, the heads and bodies, the shared audio sources — resolved by one walk of the
// tree the first time a component of the loaded scene asks, and kept with that scene (a reload
// starts a new one). Components take their references from here when they wake or are enabled
// instead of searching the whole tree each time, which pooled projectiles would do on every
// shot.
//
// Answers keep the searches' meaning: `object` gives what Runtime::find would (the active
// object of that name), so an object that is hidden, or added after the walk, is searched for
// again and remembered once found.
class MatchContext {
public:
    // The context of the scene now loaded.
    static MatchContext& of(engine::Runtime& rt);

    // The active object of that name, as Runtime::find gives it.
    engine::GameObject* object(const char* name);
    // The first object of that name, hidden or not (what a round end shows again must be found
    // even though the arena set-up hid it).
    engine::GameObject* objectEvenHidden(const char* name);
    // The match settings: the GameManager of the "GameManager" object.
    engine::GameObject* settingsObject();
    GameManager* settings();
    // The Red fighter's controller, on "bout2".
    PlayerDirection* redController();
    // The bar whose `playerOne` is the one asked for, hidden ones included.
    barre* bar(bool playerOne);
    // The sticks, hidden ones included (a one-player match hides one of them).
    LeftJoystick* leftJoystick();
    RightJoystick* rightJoystick();
    // The audio source of the named object ("SoundEffect", "Main Camera").
    engine::AudioSource* sourceOn(const char* name);

private:
    void resolve();

    engine::Runtime* rt_ = nullptr;
    bool resolved_ = false;
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> objects_;
    engine::Ref<barre> bars_[2];  // [0]: playerOne false, [1]: playerOne true
    engine::Ref<LeftJoystick> left_;
    engine::Ref<RightJoystick> right_;
};

}  // namespace game
