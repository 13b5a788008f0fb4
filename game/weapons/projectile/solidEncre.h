#pragma once
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A coloured ink bar squaring itself: every step the longer side gives a quarter of the
// difference to the shorter, and a square larger than 5 shrinks by DimChanger a step. A steel
// bar has this component disabled and keeps its length.
class solidEncre : public engine::Behaviour {
public:
    float xDim = 0;
    float yDim = 0;
    float DimChanger = 0.5f;
    engine::Ref<engine::SpriteRenderer> Box;
    engine::Ref<engine::SpriteRenderer> barAcier;

    // Sides closer than this count as square.
    static constexpr float kSquareTolerance = 0.1f;
    // A square larger than this keeps shrinking.
    static constexpr float kLargestSide = 5;

    static void describe(engine::Fields<solidEncre>& f);
    // Starts from the scale the bar was placed with.
    void onEnable() override;
    void fixedUpdate() override;
};

}  // namespace game
