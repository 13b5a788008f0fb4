#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameManager;

// A duel audio source that follows the process-wide effects volume every frame, so the
// menu's sound button silences every duel sound in the frame it is pressed.
class Sound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;  // this object's source when left unset
    engine::Ref<GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;

    static void describe(engine::Fields<Sound>& f);
    void start() override;
    void update() override;

    // The source, with the match settings it follows; false when either is missing.
    bool bind();
};

}  // namespace game
