#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameManager;

// A duel music source: it follows the effects volume divided by VolumexD, so music sits
// under the effects and falls silent with them.
class SoundMusic : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    float VolumexD = 1;

    static void describe(engine::Fields<SoundMusic>& f);
    void start() override;
    void update() override;
    bool bind();
    float divisor() const { return VolumexD; }
    void setDivisor(float d);
};

}  // namespace game
