#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace game {

class CreateObjectPooling;

// Places the pooled dust and blood bursts of the rag-doll's hits.
class DustManager : public engine::Behaviour {
public:
    static DustManager* Instance;

    engine::Ref<CreateObjectPooling> obs;     // dust
    engine::Ref<CreateObjectPooling> Bloods;  // blood

    static void describe(engine::Fields<DustManager>& f);
    void awake() override;
    void onDestroy() override;

    void play(engine::Vec2 position);
    void playBlood(engine::Vec2 position);
};

}  // namespace game
