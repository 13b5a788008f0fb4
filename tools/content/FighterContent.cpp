/*
 * Hands the bone table to the game's RagdollBuilder and wraps what it returns, one body template
 * and a set of named sprites, as generated files under one shared header.
 */
#include "tools/content/FighterContent.h"

#include "engine/assets/Assets.h"
#include "game/combat/fighter/RagdollBuilder.h"
#include "tools/content/JsonWriter.h"

namespace content {

Builder fighterBuilder() {
    Builder b;
    b.name = "fighter";
    b.source = "data/fighter_bones.json";
    b.build = [](const std::filesystem::path& assets) {
        // Carries just the name and source that the header needs; both strings repeat those set on
        // b above and have to change with them.
        Builder self{"fighter", "data/fighter_bones.json", {}};
        const std::string header = generatedHeader(self);
        auto table = assets / "data" / "fighter_bones.json";
        auto out = game::RagdollBuilder::build(engine::Assets::readJson(table), table.string(),
                                               "fighter_body");
        std::vector<BuiltFile> files;
        files.push_back({"templates/fighter_body.json", writeGenerated(header, out.templ)});
        for (auto& [name, sprite] : out.sprites) {
            files.push_back({"sprites/" + name + ".json", writeGenerated(header, sprite)});
        }
        return files;
    };
    return b;
}

}  // namespace content
