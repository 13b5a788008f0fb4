#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "tests/support/TestRuntime.h"

namespace fuzz {

// One headless runtime over the game's own assets for the whole fuzzing process, so readers
// that resolve templates, sprites and sounds find the real ones.
testing_support::TestRuntime& runtime();
engine::Assets& assets();

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Parses the input as JSON the way every data loader does; false when the reader refused it
// (which must be a JsonReadError, never anything else).
bool readJson(std::string_view input, engine::Json& out);

}  // namespace fuzz
