#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

// The see-through, untouchable look of a fighter during a dodge: every sprite under the fighter
// fades and its object moves to the untouchable layer; `restore` makes them opaque and puts
// each object back on the layer it had. Each object keeps its own layer (a weapon part is on a
// weapon layer, not on the body layer), and a fighter moved to another side's layer by a
// two-player survival keeps that one.
class DodgeLook {
public:
    static constexpr float kAlpha = 0.35f;

    void apply(engine::GameObject* fighter, float alpha, int layer);
    void restore();
    bool applied() const { return !saved_.empty(); }

private:
    struct Saved {
        engine::Ref<engine::SpriteRenderer> sprite;
        int layer = 0;
        float alpha = 1;
    };
    std::vector<Saved> saved_;
};

}  // namespace game
