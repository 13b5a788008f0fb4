#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/Codec.h"

namespace game {

// Expands the launch doll's bone table into one rag-doll template per pose and the sprites of
// its parts. The table gives the skeleton once (each bone's parent, where on the parent it
// hangs, its length or radius, width, mass, its standing and flying joint limits and the
// joint force that counts as a full-strength hit) and each pose as the directions its bones
// point in. The duel fighter's builder lays out bodies, colliders, hinges and sprites; this one
// nests the parts under the torso (the root body that carries PlayerMovement) and gives every
// other part its CollisionControl, damage overlay and bone.
//
// The table lives in assets/data/launch_bones.json; its expansion in
// assets/templates/launch_pose_*.json and assets/sprites/launch_bone_*.json, written by the
// content tool (`ragduel-content --write`); a test keeps files and table in step.
class LaunchRagdollBuilder {
public:
    struct Pose {
        std::string templateName;
        std::string about;
        engine::Json templ;
    };
    struct Output {
        std::vector<Pose> poses;
        std::vector<std::pair<std::string, engine::Json>> sprites;  // sprite name -> content
    };

    // Throws engine::LoadError with one line (file, JSON path, what was expected).
    static Output build(const engine::Json& table, const std::string& file);
};

}  // namespace game
