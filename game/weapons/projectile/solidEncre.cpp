/*
 * Evens out a bar's width and height step by step, then shrinks the resulting square until its
 * side is no longer above kLargestSide.
 */
#include "game/weapons/projectile/solidEncre.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

void solidEncre::describe(engine::Fields<solidEncre>& f) {
    f.field("xDim", &solidEncre::xDim)
        .field("yDim", &solidEncre::yDim)
        .field("DimChanger", &solidEncre::DimChanger)
        .field("Box", &solidEncre::Box)
        .field("barAcier", &solidEncre::barAcier);
}

void solidEncre::onEnable() {
    // The scale is written back on every step, so these must hold the current size before the
    // first one.
    xDim = transform().localScale().x;
    yDim = transform().localScale().y;
}

void solidEncre::fixedUpdate() {
    engine::Transform& t = transform();
    const engine::Vec3 s = t.localScale();
    const float x = s.x, y = s.y;
    if (std::abs(std::abs(x) - std::abs(y)) > kSquareTolerance) {
        // Moving each side by a quarter halves the gap and keeps the sum: 8 by 4 becomes 7 by 5,
        // then 6.5 by 5.5.
        const float quarter = std::abs(x - y) / 4;
        if (x > y) {
            xDim = x - quarter;
            yDim = y + quarter;
        } else {
            xDim = x + quarter;
            yDim = y - quarter;
        }
    } else if (xDim > kLargestSide) {
        xDim -= DimChanger;
        // Copying the side removes the small difference the tolerance let through.
        yDim = xDim;
    }
    t.setLocalScale({xDim, yDim, 1});
}

}  // namespace game
