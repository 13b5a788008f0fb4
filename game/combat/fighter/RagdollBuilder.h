#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/Codec.h"

namespace game {

// Expands a fighter's bone table into the template of its rag-doll and the sprites of its
// parts. A bone names its parent, the joint it turns about and that joint's limits, its mass
// and its shape (a round-capped limb from one point to another, or a circle); the builder works
// out each part's pose, body, collider, hinge, sprite and outline, and passes the bone's own
// game components and children through. All points are in the fighter's frame: the origin
// between the soles, y up.
//
// The table lives in assets/data/fighter_bones.json and its expansion in
// assets/templates/fighter_body.json and assets/sprites/fighter_bone_*.json, written by the
// content tool (tools/content, `ragduel-content --write`); a test keeps files and table in step.
class RagdollBuilder {
public:
    struct Output {
        engine::Json templ;                                         // the template file's content
        std::vector<std::pair<std::string, engine::Json>> sprites;  // sprite name -> file content
    };

    // Throws engine::LoadError with one line (file, JSON path, what was expected).
    static Output build(const engine::Json& table, const std::string& file,
                        const std::string& templateName);
};

}  // namespace game
