/*
 * Expands the launch bone table into generated templates and sprites, all held in memory: the
 * returned builder reads the table under the asset folder it is given, lets LaunchRagdollBuilder
 * work it out, then names and serialises each result, leaving the disk to its caller.
 */
#include "tools/content/LaunchContent.h"

#include "engine/assets/Assets.h"
#include "game/launch/body/LaunchRagdollBuilder.h"
#include "tools/content/JsonWriter.h"

namespace content {

Builder launchDollBuilder() {
    Builder b;
    b.name = "launch-doll";
    b.source = "data/launch_bones.json";
    // The capture copies b before build is assigned, so self has the name and source but an empty
    // build.
    b.build = [self = b](const std::filesystem::path& assets) {
        const std::string header = generatedHeader(self);
        auto table = assets / self.source;
        auto out =
            game::LaunchRagdollBuilder::build(engine::Assets::readJson(table), table.string());
        std::vector<BuiltFile> files;
        for (auto& pose : out.poses) {
            const std::string doc = pose.about.empty() ? "" : "// " + pose.about + "\n";
            files.push_back({"templates/" + pose.templateName + ".json",
                             writeGenerated(header + doc, pose.templ)});
        }
        for (auto& [name, sprite] : out.sprites) {
            files.push_back({"sprites/" + name + ".json", writeGenerated(header, sprite)});
        }
        return files;
    };
    return b;
}

}  // namespace content
