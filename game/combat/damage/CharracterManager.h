#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Sprite.h"

namespace game {

// Puts one of five head looks on a figure: the head template instantiated under the child
// "head", showing the chosen sprite.
class CharracterManager : public engine::Behaviour {
public:
    std::vector<engine::Asset<engine::Sprite>> sprS;
    engine::Asset<engine::Template> headpref;
    engine::Ref<engine::GameObject> head;

    static void describe(engine::Fields<CharracterManager>& f);
    void awake() override;
    // The new head, or null when the index or the template is missing.
    engine::GameObject* createCharractor(int index);
};

}  // namespace game
