/*
 * Turns play requests into calls on the audio sources in `ads`, with the static Instance as the
 * way in once awake has set it. Body hits, bones and wrecks go through playIdle, which gives way
 * to a sound still playing, while the firework and success clips go straight to playOn and take
 * over the source they share with the wrecks. Muting is tested before playOn is reached, since
 * playOn itself doesn't look at it.
 */
#include "game/launch/audio/SoundScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SettingsStore.h"

namespace game {

SoundScript* SoundScript::Instance = nullptr;

namespace {
constexpr const char* kSoundKey = "SOUND";
constexpr const char* kMusicKey = "MUSIC";
constexpr size_t kHitSource = 0, kBoneSource = 1, kVehicleSource = 2;
}  // namespace

void SoundScript::describe(engine::Fields<SoundScript>& f) {
    f.field("clipBodyHit", &SoundScript::clipBodyHit)
        .field("clipBoneBreak", &SoundScript::clipBoneBreak)
        .field("clipBeakVehicle", &SoundScript::clipBeakVehicle)
        .field("clipFireWork", &SoundScript::clipFireWork)
        .field("SuccesSound", &SoundScript::SuccesSound)
        .field("ads", &SoundScript::ads)
        .field("muteSound", &SoundScript::muteSound)
        .field("muteMusic", &SoundScript::muteMusic)
        .method("_PlayClipHitBody", &SoundScript::_PlayClipHitBody)
        .method("_PlayClipBoneBreak", &SoundScript::_PlayClipBoneBreak)
        .method("_playClipBreakVehicle", &SoundScript::_playClipBreakVehicle)
        .method("playClip_fireWork", &SoundScript::playClip_fireWork)
        .method("SuccessSoundCallBack", &SoundScript::SuccessSoundCallBack);
}

void SoundScript::awake() {
    Instance = this;
    engine::SettingsStore* store = runtime().settings();
    // Without a settings store both flags end up false, so nothing is muted; a stored number other
    // than 0 means muted.
    muteMusic = store && store->getInt(kMusicKey, 0) != 0;
    muteSound = store && store->getInt(kSoundKey, 0) != 0;
    engine::Log::info(engine::Log::boolText(muteSound));
}

void SoundScript::onDestroy() {
    // Another instance may have taken the pointer in its own awake, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

engine::AudioSource* SoundScript::source(size_t index) const {
    return index < ads.size() ? ads[index].get() : nullptr;
}

void SoundScript::playOn(size_t index, const engine::Asset<engine::AudioClip>& clip) {
    engine::AudioSource* s = source(index);
    // A missing source or clip makes the request do nothing and leaves the source's present clip
    // in place.
    if (!s || !clip) return;
    s->clip = clip;
    s->play();
}

void SoundScript::playIdle(size_t index,
                           const std::vector<engine::Asset<engine::AudioClip>>& clips) {
    if (muteSound || clips.empty()) return;
    engine::AudioSource* s = source(index);
    if (!s || s->isPlaying()) return;
    // Both ends are inclusive, so three clips give 0 to 2. The empty check above keeps the upper
    // end from becoming -1.
    const int pick = runtime().random().intInclusive(0, static_cast<int>(clips.size()) - 1);
    playOn(index, clips[static_cast<size_t>(pick)]);
}

void SoundScript::_PlayClipHitBody() {
    playIdle(kHitSource, clipBodyHit);
}

void SoundScript::_PlayClipBoneBreak() {
    playIdle(kBoneSource, clipBoneBreak);
}

void SoundScript::_playClipBreakVehicle() {
    playIdle(kVehicleSource, clipBeakVehicle);
}

void SoundScript::playClip_fireWork() {
    if (!muteSound) playOn(kVehicleSource, clipFireWork);
}

void SoundScript::SuccessSoundCallBack() {
    if (!muteSound) playOn(kVehicleSource, SuccesSound);
}

}  // namespace game
