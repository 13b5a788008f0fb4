#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace game {

// A doll's two base colours: [0] its normal body colour, [1] the colour of a hidden body.
class FileSetup : public engine::Behaviour {
public:
    std::vector<engine::Color> colorNormal{engine::Color{}, engine::Color{}};

    static void describe(engine::Fields<FileSetup>& f);
};

}  // namespace game
