#pragma once
#include <string>

#include "engine/reflect/Codec.h"

namespace content {

// Writes a generated data file the way the tree's hand-written ones read: a header comment that
// names the builder and its source, keys in reading order (what an object is first, its parts
// last), and small arrays and records kept on one line.
std::string writeGenerated(const std::string& header, const engine::Json& j);

}  // namespace content
