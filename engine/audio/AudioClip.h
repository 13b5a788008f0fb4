#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/SoundDesc.h"

namespace engine {

class Assets;

// A sound: mono samples in -1..1 at a sample rate. Clips come from their sound file
// (assets/sounds/NAME.json), shared by every source that plays them, and are synthesised the
// first time something asks for their samples: the game's logic needs only their length, so
// a run without an audio device never synthesises (nor holds) a sample.
class AudioClip {
public:
    // `seconds` is the length the sound file gives; 0 takes it from the sample count.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples, double seconds = 0);
    // A clip synthesised from `desc` when its samples are first asked for.
    AudioClip(std::string name, SoundDesc desc);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    size_t sampleCount() const { return samples().size(); }
    // Synthesises on the first call (from any thread).
    const std::vector<float>& samples() const;
    // Seconds at pitch 1, as the sound file says (the samples round it up to a whole sample),
    // so a 0.25 s clip lasts exactly 0.25 s of game time.
    double length() const { return length_; }

    // Synthesises the clip a sound file describes; LoadError (one line) on bad content.
    static std::shared_ptr<AudioClip> load(const std::string& file, const std::string& name);
    // Makes `assets.load<AudioClip>("hit")` read assets/sounds/hit.json.
    static void registerLoader(Assets& assets);

private:
    std::string name_;
    int sampleRate_;
    std::unique_ptr<SoundDesc> desc_;  // until synthesised
    mutable std::once_flag synthesised_;
    mutable std::vector<float> samples_;
    double length_;
};

}  // namespace engine
