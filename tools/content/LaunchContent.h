#pragma once
#include "tools/content/ContentBuilders.h"

namespace content {

// The launch doll: data/launch_bones.json -> templates/launch_pose_*.json and
// sprites/launch_bone_*.json.
Builder launchDollBuilder();

}  // namespace content
