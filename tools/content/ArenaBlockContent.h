#pragma once
#include "tools/content/ContentBuilders.h"

namespace content {

// The arena blocks: data/arena_blocks.json expanded into a template per kind of block
// (templates/arena_sol.json, ...). Their sprites come with the arenas that size them.
Builder arenaBlockBuilder();

}  // namespace content
