#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace game {

// A fixed pool of one effect: `maxnumOb` inactive copies of `pref` made at creation. An
// effect is placed by taking the first copy that is not playing; when every copy is busy the
// request is dropped. A copy frees itself by switching itself off when it is done.
class CreateObjectPooling : public engine::Behaviour {
public:
    engine::Asset<engine::Template> pref;
    std::vector<engine::Ref<engine::GameObject>> objectsPool;
    int maxnumOb = 0;

    static void describe(engine::Fields<CreateObjectPooling>& f);
    void awake() override;

    // The copy placed, or null when all were busy.
    engine::GameObject* _ChooseEffect(engine::Vec3 pos);
};

}  // namespace game
