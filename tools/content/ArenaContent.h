#pragma once
#include "tools/content/ContentBuilders.h"

namespace content {

// The duel's arenas: data/arenas.json, with the kinds of data/arena_blocks.json, expanded into
// a template per arena (templates/Map1.json, ..., SurvivalMap.json) and a sprite for every
// size of block the arenas and the kinds use (sprites/arena_blk_*.json, arena_pente_*.json).
// It checks the rows the fight scene reads as the fight scene does, and that every arena has
// ground under the spawn points.
Builder arenaBuilder();

}  // namespace content
