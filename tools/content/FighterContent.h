#pragma once
#include "tools/content/ContentBuilders.h"

namespace content {

// The fighter's rag-doll: data/fighter_bones.json expanded by the rag-doll builder into
// templates/fighter_body.json and a sprite per bone.
Builder fighterBuilder();

}  // namespace content
