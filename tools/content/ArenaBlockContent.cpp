/*
 * Turns each kind of arena block that ArenaKinds::load accepts into one template file, headed by
 * the generated notice and the kind's about text; self is copied before build is set, so the
 * stored function does not contain itself.
 */
#include "tools/content/ArenaBlockContent.h"

#include "tools/content/ArenaKinds.h"
#include "tools/content/JsonWriter.h"

namespace content {

Builder arenaBlockBuilder() {
    Builder b;
    b.name = "arena-blocks";
    b.source = "data/arena_blocks.json";
    b.build = [self = b](const std::filesystem::path& assets) {
        const ArenaKinds kinds = ArenaKinds::load(assets);
        std::vector<BuiltFile> files;
        for (const ArenaKind& k : kinds.kinds) {
            files.push_back(
                {"templates/" + k.templateName + ".json",
                 writeGenerated(generatedHeader(self) + commentLines(k.about), blockTemplate(k))});
        }
        return files;
    };
    return b;
}

}  // namespace content
