/*
 * Shows short messages by instantiating a template under a canvas. awake fills in whichever of Msg
 * and _Canvas was left unset, and ShowMessage needs both: if either is still missing it logs the
 * message text as an error and shows nothing.
 */
#include "game/match/flow/TIP.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

void TIP::describe(engine::Fields<TIP>& f) {
    f.field("Msg", &TIP::Msg).field("_Canvas", &TIP::_Canvas);
}

void TIP::awake() {
    if (!Msg) {
        try {
            Msg.name = "TIP";
            Msg.ptr = runtime().assets().load<engine::Template>("TIP");
        } catch (const engine::LoadError& e) {
            // Drops the name assigned before the load threw, so that Msg is wholly unset when
            // ShowMessage tests it.
            Msg = {};
            engine::Log::error(std::string("TIP: no toast template (") + e.what() + ")");
        }
    }
    if (!_Canvas) {
        if (engine::Canvas* c = engine::Canvas::rootCanvasOf(gameObject()))
            _Canvas = &c->gameObject();
    }
}

void TIP::ShowMessage(const std::string& text) {
    if (!Msg || !_Canvas) {
        engine::Log::error("TIP: cannot show \"" + text + "\" without a template and a canvas");
        return;
    }
    engine::Runtime& rt = runtime();
    engine::GameObject* toast = rt.instantiate(*Msg, _Canvas.get());
    // Only the first child receives the message, in its Text, its TextMesh or both; a template
    // without children still appears, with its own content.
    if (toast->transform().childCount() > 0) {
        engine::GameObject& first = toast->transform().child(0)->gameObject();
        if (auto* t = first.getComponent<engine::Text>()) t->text = text;
        if (auto* t = first.getComponent<engine::TextMesh>()) t->text = text;
    }
    toast->transform().setAsLastSibling();
    toast->setActive(true);
    // Each call makes its own copy with its own delay, so messages sent in quick succession
    // overlap.
    rt.destroy(toast, 0.7f);
}

}  // namespace game
