#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"

namespace content {

// The kinds of arena block of data/arena_blocks.json, checked, and what the arena builders make
// of them: a kind's template, the instance an arena places, and the sprites sized to a block.
struct ArenaKind {
    std::string kind, templateName, name, tag, layer, about;
    std::string shape;             // "box", "ramp" or "polygon"
    double width = 0, height = 0;  // box and ramp
    std::string slope;             // ramps: "up" or "down"
    engine::Json points;           // polygon
    std::string style;             // "slab" or "ramp": a sprite per size; or
    std::string sprite;            // one fixed sprite by name
    std::string paint;             // the palette entry it takes, or "" for its own colour
    engine::Json color;
    int sortingOrder = 0;
    engine::Json body, material, components;  // null when absent

    bool sized() const { return shape != "polygon"; }
};

struct ArenaKinds {
    std::string file;  // for error lines
    std::vector<ArenaKind> kinds;
    const ArenaKind* find(const std::string& kind) const;

    // Reads and checks <assets>/data/arena_blocks.json (LoadError, one line, on a bad row).
    static ArenaKinds load(const std::filesystem::path& assets);
};

// A kind's template file content.
engine::Json blockTemplate(const ArenaKind& k);
// The sprite a sized kind draws a block of this size (and slope) with.
std::string blockSpriteName(const ArenaKind& k, double w, double h, const std::string& slope);
engine::Json blockSprite(const ArenaKind& k, double w, double h, const std::string& slope);
// A ramp's collider points about its centre: rising to the right ("up") or to the left.
engine::Json rampPoints(double w, double h, const std::string& slope);
// The comment a sprite of that style starts with.
std::string blockSpriteAbout(const ArenaKind& k);

// A number as the hand-written files have it: integers without a fraction.
engine::Json number(double v);
// Words wrapped into comment lines of at most 100 columns.
std::string commentLines(const std::string& text);

}  // namespace content
