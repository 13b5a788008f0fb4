/*
 * Sets a music source's volume each frame from the shared match settings, looking up the source
 * and settings again through bind() for as long as either is missing.
 */
#include "game/match/audio/SoundMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/FieldError.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/settings/GameManager.h"

namespace game {

void SoundMusic::describe(engine::Fields<SoundMusic>& f) {
    f.field("source", &SoundMusic::source)
        .field("gManag", &SoundMusic::gManag)
        .field("Manager", &SoundMusic::Manager)
        .property("VolumexD", &SoundMusic::divisor, &SoundMusic::setDivisor);
}

void SoundMusic::setDivisor(float d) {
    // A divisor of 0 or less would turn the volume into infinity or NaN.
    if (!(d > 0)) throw engine::FieldError("VolumexD must be above 0");
    VolumexD = d;
}

void SoundMusic::start() {
    bind();
}

bool SoundMusic::bind() {
    if (!source) source = gameObject().getComponent<engine::AudioSource>();
    if (!gManag) {
        Manager = MatchContext::of(runtime()).settingsObject();
        gManag = Manager ? Manager->getComponent<GameManager>() : nullptr;
    }
    return source && gManag;
}

void SoundMusic::update() {
    // VolumexD is public and can be set without setDivisor, hence the second check. A Volume of
    // 0.8 with a divisor of 4 plays at 0.2.
    if (bind() && VolumexD > 0) source->setVolume(gManag->Volume / VolumexD);
}

}  // namespace game
