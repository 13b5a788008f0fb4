#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class AudioSource;
}

namespace game {

// The launch mode's game-play sounds, each kind on its own source: body hits on source 0,
// broken bones on 1, wrecked vehicle parts, fireworks and the coin success on 2. Hits, bones
// and wrecks never overlap themselves: a request while their source still plays is dropped.
// The stored "SOUND" switch mutes them all; it is read once, when the scene is built.
class SoundScript : public engine::Behaviour {
public:
    static SoundScript* Instance;

    std::vector<engine::Asset<engine::AudioClip>> clipBodyHit;      // 3 clips
    std::vector<engine::Asset<engine::AudioClip>> clipBoneBreak;    // 3 clips
    std::vector<engine::Asset<engine::AudioClip>> clipBeakVehicle;  // 2 clips
    engine::Asset<engine::AudioClip> clipFireWork;
    engine::Asset<engine::AudioClip> SuccesSound;
    std::vector<engine::Ref<engine::AudioSource>> ads;  // at least 3
    bool muteSound = false;
    bool muteMusic = false;

    static void describe(engine::Fields<SoundScript>& f);
    void awake() override;
    void onDestroy() override;

    void _PlayClipHitBody();
    void _PlayClipBoneBreak();
    void _playClipBreakVehicle();
    void playClip_fireWork();
    void SuccessSoundCallBack();

private:
    // Plays a random clip of `clips` on source `index` unless that source is still busy.
    void playIdle(size_t index, const std::vector<engine::Asset<engine::AudioClip>>& clips);
    void playOn(size_t index, const engine::Asset<engine::AudioClip>& clip);
    engine::AudioSource* source(size_t index) const;
};

}  // namespace game
