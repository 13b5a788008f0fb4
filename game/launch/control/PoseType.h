#pragma once
#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/reflect/Fields.h"
#include "game/launch/control/DirectionAddForce.h"

namespace game {

// One selectable pose: its launch arrow and the rag-doll template standing in it.
struct PoseType {
    engine::Ref<DirectionAddForce> directionAddForce;
    engine::Asset<engine::Template> playerPref;

    static void describe(engine::Fields<PoseType>& f) {
        f.field("directionAddForce", &PoseType::directionAddForce)
            .field("playerPref", &PoseType::playerPref);
    }
};

}  // namespace game
