#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

namespace engine {
class Assets;
}

namespace game {

// The value-to-template table of the duel's arenas, read from the arena catalogue
// (assets/data/arenas.json): what a RandomMap value builds, its sky and the extras applied to
// the fight scene before the template is built. The catalogue's blocks are the content tool's
// business; this reads only what the fight scene needs, and checks it.
class ArenaTable {
public:
    static constexpr const char* kCatalogue = "arenas";  // data/arenas.json

    struct Row {
        // -1 the survival course, from 0 a duel arena (never 21). Random draws keep to 0..31;
        // a row above that is built when chosen.
        int value = 0;
        std::string templateName;  // "Map16", "SurvivalMap"
        engine::Color start, end;  // the sky's gradient
        bool clouds = false;
        bool sun = false;
        bool sunMoved = false;        // the sun moves by a random offset (implies sun)
        bool ownEnclosure = false;    // the arena has its own walls: boundary objects hidden
        int moveBoundary = -1;        // index into the boundary objects, or -1
        engine::Vec3 boundaryOffset;  // in that object's own frame
        bool rescaleBackground = false;
        engine::Vec3 backgroundScale;
        bool moveBackground = false;
        engine::Vec3 backgroundPosition;
    };

    std::vector<Row> rows;

    // The row for a value, or null for one that builds nothing (21, no such row).
    const Row* find(int value) const;

    // Reads the catalogue's rows. Throws engine::LoadError, one line naming `file` and the JSON
    // path, on a bad or repeated row.
    static ArenaTable parse(const engine::Json& catalogue, const std::string& file);
    // The table of the asset root, read once per Assets and shared.
    static std::shared_ptr<const ArenaTable> load(engine::Assets& assets);
};

}  // namespace game
