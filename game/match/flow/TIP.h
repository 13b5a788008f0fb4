#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// Short toasts: a copy of the "TIP" template with the message, on top of its canvas, gone
// 0.7 s later.
class TIP : public engine::Behaviour {
public:
    engine::Asset<engine::Template> Msg;  // the "TIP" template when left unset
    engine::Ref<engine::GameObject> _Canvas;

    static void describe(engine::Fields<TIP>& f);
    void awake() override;
    void ShowMessage(const std::string& text);
};

}  // namespace game
