// One target per data reader, chosen at build time by FUZZ_READER: the bytes are a file of that
// kind. A refusal must be a LoadError (one line); anything else escaping is a finding.
#include <cstddef>
#include <cstdint>

#include "engine/anim/AnimatorControllerParser.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/SoundDescParser.h"
#include "engine/audio/SoundSynth.h"
#include "engine/render/Sprite.h"
#include "fuzz/FuzzSupport.h"

#define READER_SCENE 1
#define READER_TEMPLATE 2
#define READER_SPRITE 3
#define READER_SOUND 4
#define READER_ANIMATION 5
#define READER_PROJECT 6

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Assets& assets = fuzz::assets();
    engine::Json j;
    if (!fuzz::readJson(fuzz::text(data, size), j)) return 0;
    try {
#if FUZZ_READER == READER_SCENE
        auto def = engine::SceneLoader::parseScene(assets, j, "fuzz.json", "fuzz");
        (void)def;
#elif FUZZ_READER == READER_TEMPLATE
        auto t = engine::SceneLoader::parseTemplate(assets, j, "fuzz.json", "fuzz");
        (void)t;
#elif FUZZ_READER == READER_SPRITE
        auto s = engine::Sprite::parse(j, "fuzz.json", "fuzz");
        (void)s;
#elif FUZZ_READER == READER_SOUND
        engine::SoundDesc d = engine::SoundDescParser::parse(j, "fuzz.json");
        auto samples = engine::SoundSynth::render(d);
        (void)samples;
#elif FUZZ_READER == READER_ANIMATION
        auto c = engine::AnimatorControllerParser::parse(j, "fuzz.json");
        (void)c;
#elif FUZZ_READER == READER_PROJECT
        auto p = engine::ProjectSettings::parse(j, "fuzz.json");
        (void)p;
#else
#error "FUZZ_READER names no reader"
#endif
    } catch (const engine::LoadError&) {
    }
    (void)assets;
    return 0;
}
