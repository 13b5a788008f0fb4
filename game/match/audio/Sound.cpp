#include "game/match/audio/Sound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/match/MatchNames.h"
#include "game/match/context/MatchContext.h"
#include "game/match/settings/GameManager.h"

namespace game {

void Sound::describe(engine::Fields<Sound>& f) {
    f.field("source", &Sound::source)
        .field("gManag", &Sound::gManag)
        .field("Manager", &Sound::Manager);
}

void Sound::start() {
    bind();
}

bool Sound::bind() {
    if (!source) source = gameObject().getComponent<engine::AudioSource>();
    if (!gManag) {
        // Looked up in start, when a copy that a reloaded menu brings has already stepped
        // aside, so the name leads to the registered match settings.
        Manager = MatchContext::of(runtime()).settingsObject();
        gManag = Manager ? Manager->getComponent<GameManager>() : nullptr;
    }
    return source && gManag;
}

void Sound::update() {
    if (bind()) source->setVolume(gManag->Volume);
}

}  // namespace game
