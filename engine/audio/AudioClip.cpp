#include "engine/audio/AudioClip.h"

#include "engine/assets/Assets.h"
#include "engine/audio/SoundDescParser.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples, double seconds)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 22050),
      samples_(std::move(samples)),
      length_(seconds > 0 ? seconds : static_cast<double>(samples_.size()) / sampleRate_) {}

AudioClip::AudioClip(std::string name, SoundDesc desc)
    : name_(std::move(name)),
      sampleRate_(desc.sampleRate > 0 ? desc.sampleRate : 22050),
      desc_(std::make_unique<SoundDesc>(std::move(desc))),
      length_(SoundSynth::lengthOf(*desc_)) {}

const std::vector<float>& AudioClip::samples() const {
    std::call_once(synthesised_, [this] {
        if (!desc_) return;
        samples_ = SoundSynth::render(*desc_);
    });
    return samples_;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& file, const std::string& name) {
    return std::make_shared<AudioClip>(name, SoundDescParser::parse(Assets::readJson(file), file));
}

void AudioClip::registerLoader(Assets& assets) {
    assets.registerLoader<AudioClip>(
        "sounds", ".json", [](Assets&, const std::filesystem::path& file, const std::string& name) {
            return std::static_pointer_cast<const void>(load(file.string(), name));
        });
}

}  // namespace engine
